#include "core/checks/ValidateQuebecId.h"

#include "core/checks/Digits.h"

#include <iterator>

namespace qb {

bool ValidateQuebecId(std::int64_t value)
{
    if (value == 0)
        return true;
    // Fourteen digits exactly: a number with a leading zero never passes.
    if (value < 10'000'000'000'000 || value >= 100'000'000'000'000)
        return false;
    constexpr int weights[] = {4, 3, 2, 7, 6, 5, 4, 3, 2};
    const auto c = digits<14>(value);
    int sum = 0;
    for (std::size_t i = 0; i < std::size(weights); ++i)
        sum += weights[i] * c[i];
    const int r = sum % 11;
    const int check = r == 0 ? 1 : r == 1 ? 0 : 11 - r;
    return c[9] == check;
}

} // namespace qb
