/*
 * Maps a line for one corporation into a recipient of type 3, whose names are taken whole and not
 * built from a surname and given name.
 */
#include "records/imports/TallowayCorpImport.h"

#include "records/imports/ImportValues.h"

namespace qb {

const Layout<TallowayCorpImport::Record>& TallowayCorpImport::Record::layout()
{
    using R = Record;
    static const Layout<R> l = [] {
        Layout<R> d("TallowayCorp", QStringLiteral("TLWC"));
        d.text("NAME_01", &R::NAME_01, 45).at(0);
        d.text("NAME_02", &R::NAME_02, 45).at(45);
        d.text("SIN_1", &R::SIN_1, 11).at(90);
        d.text("ADDR_01", &R::ADDR_01, 30).at(101);
        d.text("ADDR_02", &R::ADDR_02, 30).at(131);
        d.text("CITY", &R::CITY, 26).at(161);
        d.text("PROV", &R::PROV, 2).at(187);
        d.text("PCODE", &R::PCODE, 10).at(189);
        d.text("CDNINTEREST", &R::CDNINTEREST, 13).at(199);
        d.text("CAPGAINS", &R::CAPGAINS, 13).at(212);
        d.text("CDNOTHERINC", &R::CDNOTHERINC, 13).at(225);
        d.text("ANNUITIES", &R::ANNUITIES, 13).at(238);
        return d;
    }();
    return l;
}

bool TallowayCorpImport::map(FlatReader& in, const Payer&, Recipient& r, ImportFixups& fixups,
                             QStringList&, QString& why) const
{
    Record f;
    if (!in.read(Record::layout(), f)) {
        why = readFailure(in);
        return false;
    }
    using V = ImportValues;
    r.NAME_01 = V::text(f.NAME_01, 45);
    r.NAME_02 = V::text(f.NAME_02, 45);
    r.ADDR_01 = V::text(f.ADDR_01, 30);
    r.ADDR_02 = V::text(f.ADDR_02, 30);
    V::cityLine(r, f.CITY, f.PROV, f.PCODE);
    r.RCPTTYPE = QStringLiteral("3");
    // Without this, fixUp() would replace NAME_01 with a name joined from the surname and given
    // name, which this format does not fill. name2 is already off by default, so NAME_02 stays
    // too.
    fixups.name1 = false;
    // A number that is not plain digits, such as one with separators, becomes -1; fixUp() then
    // stores 0 with a note, and the corporation is still imported.
    fixups.sin1 = V::plainId(f.SIN_1);
    return V::csvAmounts(f.CDNINTEREST, f.CAPGAINS, f.CDNOTHERINC, f.ANNUITIES, r, why);
}

} // namespace qb
