/*
 * Maps one line of a Brannock export to a recipient: the layout says where each field lies, and
 * map() reads the line through it, then copies the values over.
 */
#include "records/imports/BrannockImport.h"

#include "records/imports/ImportValues.h"

namespace qb {

const Layout<BrannockImport::Record>& BrannockImport::Record::layout()
{
    using R = Record;
    // Built once, on first use. Each position is the previous one plus its width: SURNAME_1 at 6
    // is 30 wide, so GIVEN_1 starts at 36. A changed width moves all the fields after it.
    static const Layout<R> l = [] {
        Layout<R> d("Brannock", QStringLiteral("BNK"));
        d.text("USER_ID", &R::USER_ID, 6).at(0);
        d.text("SURNAME_1", &R::SURNAME_1, 30).at(6);
        d.text("GIVEN_1", &R::GIVEN_1, 20).at(36);
        d.text("ADDR_01", &R::ADDR_01, 30).at(56);
        d.text("CITY", &R::CITY, 26).at(86);
        d.text("PROV", &R::PROV, 2).at(112);
        d.text("PCODE", &R::PCODE, 10).at(114);
        d.text("PHONE", &R::PHONE, 12).at(124); // not read
        d.text("SIN_1", &R::SIN_1, 11).at(136);
        d.text("CDNINTEREST", &R::CDNINTEREST, 13).at(147);
        return d;
    }();
    return l;
}

bool BrannockImport::map(FlatReader& in, const Payer&, Recipient& r, ImportFixups& fixups,
                         QStringList&, QString& why) const
{
    Record f;
    if (!in.read(Record::layout(), f)) {
        why = readFailure(in);
        return false;
    }
    using V = ImportValues;
    r.USER_ID = V::text(f.USER_ID, 6);
    r.SURNAME_1 = V::text(f.SURNAME_1, 30);
    r.GIVEN_1 = V::text(f.GIVEN_1, 20);
    r.ADDR_01 = V::text(f.ADDR_01, 30);
    V::cityLine(r, f.CITY, f.PROV, f.PCODE);
    // Handed over through the fixups, not written to the recipient here.
    fixups.sin1 = V::plainId(f.SIN_1);
    // A bad amount fails the line when the other fields are already in `r`.
    return V::amount(f.CDNINTEREST, &Recipient::CDNINTEREST, r, why);
}

} // namespace qb
