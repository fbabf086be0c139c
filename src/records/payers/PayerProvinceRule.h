#pragma once

#include "core/data/Lookup.h"
#include "core/data/Payer.h"
#include "platform/store/FileManager.h"

namespace qb {

// The two addresses of a payer: the one printed on the slips and the summary's.
enum class PayerSide { Slip, Summary };

// The country of the side's province: Canada for a Canadian province, the United States for any
// other code but "ZZ"; with "ZZ" the country stays as it is, for the user to choose. True when
// the user chooses it (its entry is then editable). `lookup` must be open.
bool applyProvinceRule(Payer& p, PayerSide side, FileManager<Lookup>& lookup);

} // namespace qb
