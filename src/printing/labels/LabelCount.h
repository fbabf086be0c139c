#pragma once

#include "core/data/Payer.h"
#include "core/data/Recipient.h"
#include "printing/dialogs/LabelChoices.h"

#include <cstdint>

namespace qb {

// A payer's labels: the largest count of the ticked kinds, plus the extras.
std::int64_t payerLabelCount(const Payer& p, const LabelChoices& c);
// A recipient's label: one when it is of a ticked kind.
int recipientLabelCount(const Recipient& r, const LabelChoices& c);

} // namespace qb
