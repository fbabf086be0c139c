#pragma once

#include <cstdint>

namespace qb {

// The positions of a three-slip sheet: each payer starts a new sheet. It counts positions of
// the current sheet only, so it never overflows however many slips print.
class T5SlipSheet {
public:
    static constexpr int Positions = 3;

    // Takes a position for a slip of `payer`; answers how many positions of the current sheet
    // are left empty before it because the payer changed (0 when the sheet is new or full).
    int newPayer(std::int32_t payer);

private:
    std::int32_t m_payer = 0;
    int m_used = 0; // 0 to Positions - 1
};

} // namespace qb
