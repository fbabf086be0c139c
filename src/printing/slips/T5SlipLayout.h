#pragma once

#include <QPoint>

#include <array>

namespace qb {

// Where a T5 slip form prints its values, from the top left of its detail band, in
// thousandths of an inch. The drawn forms of resources/forms are drawn around these places.
struct T5SlipLayout {
    int bandHeight = 0;
    QPoint year;
    QPoint box24, box25, box26, box13, box13Wide, box18;
    QPoint box10, box11, box12, reportCode, identification, recipientType;
    std::array<QPoint, 3> otherBox, otherAmount;
    QPoint recipientBlock; // the first line; the others follow 150 apart
    QPoint payerBlock;
    QPoint currency, transit, account;
    // The widths of the name-and-address boxes, in characters of the 10-point face.
    int recipientCharacters = 0;
    int payerCharacters = 0;

    static constexpr int LineHeight = 150;

    // The preprinted government forms: `threeUp` for the 3-up report.
    static T5SlipLayout government(bool threeUp);
    // Plain paper over our drawings: three slips a sheet, or two.
    static T5SlipLayout plain(bool threeUp);
};

} // namespace qb
