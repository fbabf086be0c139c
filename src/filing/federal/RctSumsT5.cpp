/*
 * Places the payer summary's fields by zero-based byte offset and width. The record has two parts:
 * the first 672 bytes go into the work file among the slips, and the 100 bytes after them exist
 * for the summary file alone. A field of the filing record must therefore end by byte 672, and the
 * fields for the reports must start there or later.
 */
#include "filing/federal/RctSumsT5.h"

namespace qb {

const Layout<RctSumsT5>& RctSumsT5::layout()
{
    using R = RctSumsT5;
    static const Layout<R> l = [] {
        Layout<R> d("RctSumsT5", QStringLiteral("SUMS"));
        d.number("RCTTYPE", &R::RCTTYPE, 3).at(0);
        // The group covers bytes 3 to 11: the two letters and the seven blanks placed next.
        d.group("T5_FILERNUMBER", 3, 9);
        d.text("T5_FILERNUMBERALPHA", &R::T5_FILERNUMBERALPHA, 2).at(3);
        // Left blank: the number is never set, so it is a filler in the file.
        d.filler("T5_FILERNUMBERNUM", 5, 7);
        d.text("SLIPNAME_01", &R::SLIPNAME_01, 30).at(12);
        d.text("SLIPNAME_02", &R::SLIPNAME_02, 30).at(42);
        d.text("FILERNAME_03", &R::FILERNAME_03, 30).at(72);
        d.text("SLIPADDR_01", &R::SLIPADDR_01, 30).at(102);
        d.text("SLIPADDR_02", &R::SLIPADDR_02, 30).at(132);
        d.text("SLIPCITY", &R::SLIPCITY, 28).at(162);
        d.text("SLIPPROV", &R::SLIPPROV, 2).at(190);
        d.text("SLIPCOUNTRY_CODE", &R::SLIPCOUNTRY_CODE, 3).at(192, Overflow::Cut);
        d.text("SLIPPCODE", &R::SLIPPCODE, 10).at(195);
        d.text("CONTACTNAME", &R::CONTACTNAME, 22).at(205);
        d.number("CONTACTPHONE", &R::CONTACTPHONE, 10).at(227);
        d.text("BANKTRANSIT", &R::BANKTRANSIT, 8).at(237);
        d.number("YEAR", &R::YEAR, 4).at(245);
        // Amounts are two places wider than on the slips, 13 against 11 and 15 against 13 for
        // interest, which leaves room for the sum of many slips.
        d.money("DVDACTUAL_10", &R::DVDACTUAL_10, 13).at(249);
        d.money("DVDTAXABLE_11", &R::DVDTAXABLE_11, 13).at(262);
        d.money("FEDDVDTAXCR_12", &R::FEDDVDTAXCR_12, 13).at(275);
        d.money("DVDACTUAL_24", &R::DVDACTUAL_24, 13).at(288);
        d.money("DVDTAXABLE_25", &R::DVDTAXABLE_25, 13).at(301);
        d.money("FEDDVDTAXCR_26", &R::FEDDVDTAXCR_26, 13).at(314);
        d.money("CDNINTEREST", &R::CDNINTEREST, 15).at(327);
        d.money("CDNOTHERINC", &R::CDNOTHERINC, 13).at(342);
        d.money("FOREIGNGROSS", &R::FOREIGNGROSS, 13).at(355);
        d.money("FOREIGNTAX", &R::FOREIGNTAX, 13).at(368);
        d.money("CDNROYALTY", &R::CDNROYALTY, 13).at(381);
        d.money("CAPGAINS", &R::CAPGAINS, 13).at(394);
        d.money("ANNUITIES", &R::ANNUITIES, 13).at(407);
        // A slip has text in this place and the adding-up leaves it out, so the slips contribute
        // nothing to this amount.
        d.money("RESOURCE", &R::RESOURCE, 13).at(420);
        d.number("NUMBERSLIPS", &R::NUMBERSLIPS, 7).at(433);
        d.text("ACCTNUMT5", &R::ACCTNUMT5, 15).at(440);
        d.filler("FILLER", 455, 8);
        d.filler("FILLER01", 463, 209);
        // The tail starts where the filing record ends: 89 filler bytes, the user at 761 and the
        // disk number at 769 make 772.
        d.group("OLVEXGROUP", 672, 100);
        d.filler("OLVEXFILLER", 672, 89);
        d.text("OLVEXPAYERUSER_ID", &R::OLVEXPAYERUSER_ID, 8).at(761);
        d.number("OLVEXRCTDISKNUMBER", &R::OLVEXRCTDISKNUMBER, 3).at(769);
        return d;
    }();
    return l;
}

} // namespace qb
