#include "printing/slips/T5SlipLayout.h"

namespace qb {

T5SlipLayout T5SlipLayout::government(bool threeUp)
{
    T5SlipLayout l;
    l.bandHeight = 4000;
    l.year = {5180, 20};
    l.box24 = {720, 500};
    l.box25 = {2120, 500};
    l.box26 = {3520, 500};
    l.box13 = {4920, 500};
    l.box13Wide = {4935, 505};
    l.box18 = {6320, 500};
    l.box10 = {720, 1000};
    l.box11 = {2120, 1000};
    l.box12 = {3520, 1000};
    l.reportCode = {threeUp ? 5150 : 5170, 1000};
    l.identification = {5750, 1000};
    l.recipientType = {threeUp ? 7240 : 7280, 1000};
    l.otherBox = {QPoint(2000, 1500), QPoint(4000, 1500), QPoint(6000, 1500)};
    l.otherAmount = {QPoint(2340, 1500), QPoint(4340, 1500), QPoint(6340, 1500)};
    l.recipientBlock = {650, 1983};
    l.payerBlock = {4870, 1983};
    l.currency = {2440, 3160};
    l.transit = {3250, 3160};
    l.account = {4575, 3160};
    // No smaller font on these forms: a whole 45-character name line prints at 10 points.
    l.recipientCharacters = 45;
    l.payerCharacters = 36;
    return l;
}

T5SlipLayout T5SlipLayout::plain(bool threeUp)
{
    // The 2-up sheet carries its slips 260 lower in their bands than the 3-up one.
    const int dy = threeUp ? 0 : 260;
    T5SlipLayout l;
    l.bandHeight = threeUp ? 3531 : 3740;
    l.year = {5250, 67 + dy};
    l.box24 = {790, 547 + dy};
    l.box25 = {2190, 547 + dy};
    l.box26 = {3590, 547 + dy};
    l.box13 = {4990, 547 + dy};
    l.box13Wide = {5030, 567 + dy};
    l.box18 = {6390, 547 + dy};
    l.box10 = {790, 1047 + dy};
    l.box11 = {2190, 1047 + dy};
    l.box12 = {3590, 1047 + dy};
    l.reportCode = {5220, 1047 + dy};
    l.identification = {5820, 1047 + dy};
    l.recipientType = {7310, 1047 + dy};
    l.otherBox = {QPoint(2040, 1547 + dy), QPoint(4040, 1547 + dy), QPoint(6040, 1547 + dy)};
    l.otherAmount = {QPoint(2440, 1547 + dy), QPoint(4440, 1547 + dy), QPoint(6440, 1547 + dy)};
    l.recipientBlock = {800, 1980 + dy};
    l.payerBlock = {4400, 2130 + dy};
    l.currency = {2510, 3207 + dy};
    l.transit = {3320, 3207 + dy};
    l.account = {4645, 3207 + dy};
    // The boxes of our drawings; a name line over 38 characters prints at 9 points to fit.
    l.recipientCharacters = 41;
    l.payerCharacters = 36;
    return l;
}

} // namespace qb
