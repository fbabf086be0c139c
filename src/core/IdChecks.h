#pragma once

#include <cstdint>

namespace qb {

// The Luhn test of a nine-digit SIN or business number. 0 (no number) passes; a number of
// fewer or more than nine digits fails.
bool ValidateSinGst(std::int64_t number);

// The modulus-11 test of a fourteen-digit Quebec identification number (ten-digit number
// with its check digit, then the four-digit file number). 0 (no number) passes.
bool ValidateQuebecId(std::int64_t value);

enum class IdKind { SinGst, QuebecId };

// The message of a number that failed its check, in the language in force.
void reportInvalidId(IdKind kind);

// The checks with their message on failure; the caller puts the focus back.
bool checkSinGst(std::int64_t number);
bool checkQuebecId(std::int64_t value);

} // namespace qb
