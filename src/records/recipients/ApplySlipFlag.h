#pragma once

#include "core/data/Recipient.h"

namespace qb {

// PRINT_T5 := 1 when any federal amount that makes a T5 slip is above zero, else 0. Foreign tax
// alone, the computed amounts and negative amounts make no slip; PRINT_R3 is the user's.
void applySlipFlag(Recipient& r);

} // namespace qb
