/*
 * Sets the recipient's T5 flag from eight amounts tested one by one, so a negative one never
 * offsets a positive one.
 */
#include "records/recipients/ApplySlipFlag.h"

namespace qb {

void applySlipFlag(Recipient& r)
{
    const Money slipAmounts[] = {r.DVDACTUAL_10, r.DVDACTUAL_24, r.CDNINTEREST, r.CDNOTHERINC,
                                 r.FOREIGNGROSS, r.CDNROYALTY,   r.CAPGAINS,    r.ANNUITIES};
    bool any = false;
    for (const Money m : slipAmounts)
        any = any || m > Money();
    r.PRINT_T5 = any ? 1 : 0;
}

} // namespace qb
