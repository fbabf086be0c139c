/*
 * Maps a line for one person, or two sharing a slip, into a recipient. The name parts of both go
 * into `r`, and the fix-ups ask ImportRecipients::fixUp() to join both names and check both
 * numbers. The four amounts come last, and a bad one rejects the line.
 */
#include "records/imports/TallowayPersonImport.h"

#include "records/imports/ImportValues.h"

namespace qb {

const Layout<TallowayPersonImport::Record>& TallowayPersonImport::Record::layout()
{
    using R = Record;
    // Built once, on the first call; later calls get the same layout.
    static const Layout<R> l = [] {
        Layout<R> d("TallowayPerson", QStringLiteral("TLWP"));
        d.text("SURNAME_1", &R::SURNAME_1, 30).at(0);
        d.text("GIVEN_1", &R::GIVEN_1, 20).at(30);
        d.text("INITIAL_1", &R::INITIAL_1, 1).at(50);
        d.text("SIN_1", &R::SIN_1, 11).at(51);
        d.text("SURNAME_2", &R::SURNAME_2, 30).at(62);
        d.text("GIVEN_2", &R::GIVEN_2, 20).at(92);
        d.text("INITIAL_2", &R::INITIAL_2, 1).at(112);
        d.text("SIN_2", &R::SIN_2, 11).at(113);
        d.text("ADDR_01", &R::ADDR_01, 30).at(124);
        d.text("ADDR_02", &R::ADDR_02, 30).at(154);
        d.text("CITY", &R::CITY, 26).at(184);
        d.text("PROV", &R::PROV, 2).at(210);
        d.text("PCODE", &R::PCODE, 10).at(212);
        d.text("CDNINTEREST", &R::CDNINTEREST, 13).at(222);
        d.text("CAPGAINS", &R::CAPGAINS, 13).at(235);
        d.text("CDNOTHERINC", &R::CDNOTHERINC, 13).at(248);
        d.text("ANNUITIES", &R::ANNUITIES, 13).at(261);
        return d;
    }();
    return l;
}

bool TallowayPersonImport::map(FlatReader& in, const Payer&, Recipient& r, ImportFixups& fixups,
                               QStringList&, QString& why) const
{
    Record f;
    if (!in.read(Record::layout(), f)) {
        why = readFailure(in);
        return false;
    }
    using V = ImportValues;
    r.SURNAME_1 = V::text(f.SURNAME_1, 30);
    r.GIVEN_1 = V::text(f.GIVEN_1, 20);
    r.INITIAL_1 = V::text(f.INITIAL_1, 1);
    r.SURNAME_2 = V::text(f.SURNAME_2, 30);
    r.GIVEN_2 = V::text(f.GIVEN_2, 20);
    r.INITIAL_2 = V::text(f.INITIAL_2, 1);
    r.ADDR_01 = V::text(f.ADDR_01, 30);
    r.ADDR_02 = V::text(f.ADDR_02, 30);
    V::cityLine(r, f.CITY, f.PROV, f.PCODE);
    // A second surname makes the recipient type 2. The test uses the trimmed text, so a column of
    // blanks does not count; otherwise the default type stays.
    if (!r.SURNAME_2.isEmpty())
        r.RCPTTYPE = QStringLiteral("2");
    // On for a line with one person too: with empty parts, personName() gives an empty NAME_02.
    fixups.name2 = true;
    fixups.checkSin2 = true;
    // A text that is no plain number gives -1 and does not fail the mapping: fixUp() stores 0 for
    // that number and notes whether it was the first or the second.
    fixups.sin1 = V::plainId(f.SIN_1);
    fixups.sin2 = V::plainId(f.SIN_2);
    return V::csvAmounts(f.CDNINTEREST, f.CAPGAINS, f.CDNOTHERINC, f.ANNUITIES, r, why);
}

} // namespace qb
