#pragma once

#include "core/data/Recipient.h"

namespace qb {

// Box 23 read as a number, as the rules compare it: "1" individual, "2" joint account,
// "3" corporation, "4" trust or other, "5" government; blank is 0.
inline int recipientType(const Recipient& r)
{
    return r.RCPTTYPE.trimmed().toInt();
}

} // namespace qb
