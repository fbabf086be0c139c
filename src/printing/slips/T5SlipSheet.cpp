/*
 * Tracks which of a sheet's three positions comes next and when a payer change leaves some empty.
 */
#include "printing/slips/T5SlipSheet.h"

namespace qb {

int T5SlipSheet::newPayer(std::int32_t payer)
{
    int empty = 0;
    if (payer != m_payer && m_used != 0) {
        // One slip used and a new payer: two positions stay empty, and this slip starts the next
        // sheet.
        empty = Positions - m_used;
        m_used = 0;
    }
    m_payer = payer;
    m_used = (m_used + 1) % Positions;
    return empty;
}

} // namespace qb
