/*
 * Places the transmitter record's fields by zero-based byte offset and width. The places follow
 * one another without a gap, and the two fillers bring the end to 672, the length the work file's
 * writer uses; widening a field means moving those after it.
 */
#include "filing/federal/RctDataT5.h"

namespace qb {

const Layout<RctDataT5>& RctDataT5::layout()
{
    using R = RctDataT5;
    static const Layout<R> l = [] {
        Layout<R> d("RctDataT5", QStringLiteral("RCT"));
        d.number("RCTTYPE", &R::RCTTYPE, 3).at(0);
        d.text("FEDDATATYPE", &R::FEDDATATYPE, 1).at(3);
        // The group spans bytes 4 to 11, the same bytes as the two-letter prefix and the six-digit
        // number placed next.
        d.group("TRANSMITTERID", 4, 8);
        d.text("TRANSMITTERALPHA", &R::TRANSMITTERALPHA, 2).at(4);
        d.number("TRANSMITTERNUMERIC", &R::TRANSMITTERNUMERIC, 6).at(6);
        d.number("FEDTRANSMITTERTYPE", &R::FEDTRANSMITTERTYPE, 1).at(12);
        d.number("SUMMARYCOUNT", &R::SUMMARYCOUNT, 6).at(13);
        d.text("NAME01", &R::NAME01, 30).at(19);
        d.text("NAME02", &R::NAME02, 30).at(49);
        d.text("ADDR01", &R::ADDR01, 30).at(79);
        d.text("ADDR02", &R::ADDR02, 30).at(109);
        d.text("CITY", &R::CITY, 28).at(139);
        d.text("PROV", &R::PROV, 2).at(167);
        d.text("COUNTRY_CODE", &R::COUNTRY_CODE, 3).at(169, Overflow::Cut);
        d.text("POSTCODE", &R::POSTCODE, 10).at(172);
        d.text("TECHNAME", &R::TECHNAME, 22).at(182);
        d.number("TECHPHONE", &R::TECHPHONE, 10).at(204);
        d.text("LANGCODE", &R::LANGCODE, 1).at(214);
        d.filler("FILLER", 215, 209);
        d.filler("FILLER01", 424, 248);
        return d;
    }();
    return l;
}

} // namespace qb
