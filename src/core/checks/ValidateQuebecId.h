#pragma once

#include <cstdint>

namespace qb {

// The modulus-11 test of a fourteen-digit Quebec identification number (ten-digit number
// with its check digit, then the four-digit file number). 0 (no number) passes.
bool ValidateQuebecId(std::int64_t value);

} // namespace qb
