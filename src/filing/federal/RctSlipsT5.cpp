/*
 * Places the slip record's fields by zero-based byte offset and width, with the fillers closing it
 * at byte 672, the record length of the work file. The layout is built once, on the first call,
 * and shared afterwards; the slip workers use it from several threads, which the initialisation of
 * a local static allows.
 */
#include "filing/federal/RctSlipsT5.h"

namespace qb {

const Layout<RctSlipsT5>& RctSlipsT5::layout()
{
    using R = RctSlipsT5;
    static const Layout<R> l = [] {
        Layout<R> d("RctSlipsT5", QStringLiteral("SLIP"));
        // The names, given names, country and currency codes ask for Overflow::Cut; the other
        // texts, such as the address lines, do not.
        constexpr Overflow Cut = Overflow::Cut;
        d.number("RCTTYPE", &R::RCTTYPE, 3).at(0);
        d.text("SURNAME_1", &R::SURNAME_1, 20).at(3, Cut);
        d.text("GIVEN_1", &R::GIVEN_1, 12).at(23, Cut);
        d.text("INITIAL_1", &R::INITIAL_1, 1).at(35);
        d.text("SURNAME_2", &R::SURNAME_2, 20).at(36, Cut);
        d.text("GIVEN_2", &R::GIVEN_2, 12).at(56, Cut);
        d.text("INITIAL_2", &R::INITIAL_2, 1).at(68);
        // The two numbers have separate places, and the code that fills the record sets one of
        // them according to the recipient type.
        d.number("SIN_1", &R::SIN_1, 9).at(69);
        d.number("BUSNUM_1", &R::BUSNUM_1, 9).at(78);
        d.text("NAME_01", &R::NAME_01, 30).at(87, Cut);
        d.text("NAME_02", &R::NAME_02, 30).at(117, Cut);
        d.text("ADDR_01", &R::ADDR_01, 30).at(147);
        d.text("ADDR_02", &R::ADDR_02, 30).at(177);
        d.text("CITY", &R::CITY, 28).at(207);
        d.text("PROV", &R::PROV, 2).at(235);
        d.text("COUNTRY_CODE", &R::COUNTRY_CODE, 3).at(237, Cut);
        d.text("PCODE", &R::PCODE, 10).at(240);
        d.text("PAYERACCTNUMT5", &R::PAYERACCTNUMT5, 15).at(250);
        d.text("BANKTRANSIT", &R::BANKTRANSIT, 8).at(265);
        d.text("BANKACCOUNT", &R::BANKACCOUNT, 12).at(273);
        d.money("DVDACTUAL_10", &R::DVDACTUAL_10, 11).at(285);
        d.money("DVDTAXABLE_11", &R::DVDTAXABLE_11, 11).at(296);
        d.money("FEDDVDTAXCR_12", &R::FEDDVDTAXCR_12, 11).at(307);
        d.money("DVDACTUAL_24", &R::DVDACTUAL_24, 11).at(318);
        d.money("DVDTAXABLE_25", &R::DVDTAXABLE_25, 11).at(329);
        d.money("FEDDVDTAXCR_26", &R::FEDDVDTAXCR_26, 11).at(340);
        // Interest has 13 places where the other amounts have 11, so the next field starts at 351
        // + 13 = 364.
        d.money("CDNINTEREST", &R::CDNINTEREST, 13).at(351);
        d.money("CDNOTHERINC", &R::CDNOTHERINC, 11).at(364);
        d.money("FOREIGNGROSS", &R::FOREIGNGROSS, 11).at(375);
        d.money("FOREIGNTAX", &R::FOREIGNTAX, 11).at(386);
        d.money("CDNROYALTY", &R::CDNROYALTY, 11).at(397);
        d.money("CAPGAINS", &R::CAPGAINS, 11).at(408);
        d.money("ANNUITIES", &R::ANNUITIES, 11).at(419);
        d.text("RESOURCE", &R::RESOURCE, 11).at(430);
        d.text("REPORTCODE", &R::REPORTCODE, 1).at(441);
        d.text("RCPTTYPE", &R::RCPTTYPE, 1).at(442);
        d.text("PAYERCURRENCY_CODE", &R::PAYERCURRENCY_CODE, 3).at(443, Cut);
        // The fillers run from 446 to 669 and from 669 to 672, completing the record.
        d.filler("FILLER", 446, 223);
        d.filler("FILLER01", 669, 3);
        return d;
    }();
    return l;
}

} // namespace qb
