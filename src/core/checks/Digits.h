#pragma once

#include <array>
#include <cstdint>

namespace qb {

// The decimal digits of a non-negative number, most significant first, in exactly `n` places.
template <std::size_t n> inline std::array<int, n> digits(std::int64_t value)
{
    std::array<int, n> d{};
    for (std::size_t i = n; i-- > 0; value /= 10)
        d[i] = static_cast<int>(value % 10);
    return d;
}

} // namespace qb
