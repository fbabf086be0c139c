/*
 * Maps a fixed-column line for one person into a recipient, splitting the given name and rejoining
 * the SIN groups. It fills the name parts and leaves name1 on, so ImportRecipients::fixUp() builds
 * NAME_01 from them.
 */
#include "records/imports/MorvaneImport.h"

#include "platform/Text.h"
#include "records/imports/ImportValues.h"

namespace qb {

const Layout<MorvaneImport::Record>& MorvaneImport::Record::layout()
{
    using R = Record;
    // Built on the first call and shared by later ones. Each offset is the previous offset plus
    // its width (30 + 40 = 70), so changing a width means moving all the columns after it.
    static const Layout<R> l = [] {
        Layout<R> d("Morvane", QStringLiteral("MRV"));
        d.text("SURNAME_1", &R::SURNAME_1, 30).at(0);
        d.text("GIVEN_1", &R::GIVEN_1, 40).at(30);
        d.text("ADDR_01", &R::ADDR_01, 30).at(70);
        d.text("ADDR_02", &R::ADDR_02, 30).at(100);
        d.text("CITY", &R::CITY, 26).at(130);
        d.text("PROV", &R::PROV, 2).at(156);
        d.text("PCODE", &R::PCODE, 10).at(158);
        d.text("UNKNOWN", &R::UNKNOWN, 30).at(168); // not read
        d.text("CDNROYALTY", &R::CDNROYALTY, 13).at(198);
        d.text("SIN_1", &R::SIN_1, 11).at(211);
        return d;
    }();
    return l;
}

bool MorvaneImport::map(FlatReader& in, const Payer&, Recipient& r, ImportFixups& fixups,
                        QStringList&, QString& why) const
{
    Record f;
    if (!in.read(Record::layout(), f)) {
        why = readFailure(in);
        return false;
    }
    using V = ImportValues;
    r.SURNAME_1 = V::text(f.SURNAME_1, 30);
    // "JOHN A": the word before the first blank, and the letter after it as the initial.
    const qsizetype b = f.GIVEN_1.indexOf(u' ');
    if (b < 0) {
        r.GIVEN_1 = V::text(f.GIVEN_1, 20);
    } else {
        r.GIVEN_1 = V::text(f.GIVEN_1.left(b), 20);
        // For "JOHN A" the blank is at 4, so "JOHN" is the given name and the character at 5, "A",
        // the initial.
        r.INITIAL_1 = V::text(f.GIVEN_1.mid(b + 1, 1), 1);
    }
    // A blank first address line: the second moves up.
    if (rightTrimmed(f.ADDR_01).isEmpty()) {
        r.ADDR_01 = V::text(f.ADDR_02, 30);
    } else {
        r.ADDR_01 = V::text(f.ADDR_01, 30);
        r.ADDR_02 = V::text(f.ADDR_02, 30);
    }
    V::cityLine(r, f.CITY, f.PROV, f.PCODE);
    // Takes columns 0-2, 4-6 and 8-10 and ignores what stands at 3 and 7: "123-456-789" gives
    // "123456789". The text as written is kept for the report.
    const QString groups = f.SIN_1.mid(0, 3) + f.SIN_1.mid(4, 3) + f.SIN_1.mid(8, 3);
    fixups.sin1 = ImportId{V::plainId(groups).value, rightTrimmed(f.SIN_1)};
    return V::amount(f.CDNROYALTY, &Recipient::CDNROYALTY, r, why);
}

} // namespace qb
