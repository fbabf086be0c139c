#pragma once

#include <cstdint>

namespace qb {

// The Luhn test of a nine-digit SIN or business number. 0 (no number) passes; a number of
// fewer or more than nine digits fails.
bool ValidateSinGst(std::int64_t number);

} // namespace qb
