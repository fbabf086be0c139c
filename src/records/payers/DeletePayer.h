#pragma once

#include "core/data/DataDictionary.h"

#include <cstdint>

namespace qb {

// Deletes payer `id` with all its recipients, in one transaction, once message 11 ("Confirm
// Delete") is answered Yes. The payer file must be open. False when nothing was deleted.
bool deletePayer(DataDictionary& d, std::int32_t id);

} // namespace qb
