/*
 * Maps a short fixed-column line of one person with a single amount and no identification number.
 * Once the line itself has been read, that amount is the one thing that can still reject it.
 */
#include "records/imports/ZedraImport.h"

#include "records/imports/ImportValues.h"

namespace qb {

const Layout<ZedraImport::Record>& ZedraImport::Record::layout()
{
    using R = Record;
    // The fields adjoin: the amount starts at 122, where PCODE ends (112 + 10).
    static const Layout<R> l = [] {
        Layout<R> d("ZedraData", QStringLiteral("ZEDRA"));
        d.text("SURNAME_1", &R::SURNAME_1, 30).at(0);
        d.text("GIVEN_1", &R::GIVEN_1, 20).at(30);
        d.text("ADDR_01", &R::ADDR_01, 30).at(50);
        d.text("CITY", &R::CITY, 26).at(80);
        d.text("PROV", &R::PROV, 6).at(106);
        d.text("PCODE", &R::PCODE, 10).at(112);
        d.text("FOREIGNGROSS", &R::FOREIGNGROSS, 13).at(122);
        return d;
    }();
    return l;
}

bool ZedraImport::map(FlatReader& in, const Payer&, Recipient& r, ImportFixups& fixups,
                      QStringList&, QString& why) const
{
    Record f;
    if (!in.read(Record::layout(), f)) {
        why = readFailure(in);
        return false;
    }
    using V = ImportValues;
    // The Record has no number to put in fixups.sin1, so its check is turned off for this format.
    fixups.checkSin1 = false;
    r.SURNAME_1 = V::text(f.SURNAME_1, 30);
    r.GIVEN_1 = V::text(f.GIVEN_1, 20);
    r.ADDR_01 = V::text(f.ADDR_01, 30);
    V::cityLine(r, f.CITY, f.PROV, f.PCODE);
    return V::amount(f.FOREIGNGROSS, &Recipient::FOREIGNGROSS, r, why);
}

} // namespace qb
