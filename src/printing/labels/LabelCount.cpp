/*
 * Works out from the ticked kinds how many labels one payer or one recipient gets.
 */
#include "printing/labels/LabelCount.h"

#include <algorithm>

namespace qb {

std::int64_t payerLabelCount(const Payer& p, const LabelChoices& c)
{
    std::int64_t most = 0;
    if (c.r3)
        most = std::max<std::int64_t>(most, p.NUMBERSLIPSR3);
    if (c.t5)
        most = std::max<std::int64_t>(most, p.NUMBERSLIPST5);
    if (c.all)
        most = std::max<std::int64_t>(most, p.NUMBERONFILE);
    // Kinds are not added up: 40 R3, 25 T5 and 2 extras give 42. Negative extras count as 0.
    return most + std::max(c.extra, 0);
}

int recipientLabelCount(const Recipient& r, const LabelChoices& c)
{
    return c.all || (c.r3 && r.PRINT_R3) || (c.t5 && r.PRINT_T5) ? 1 : 0;
}

} // namespace qb
