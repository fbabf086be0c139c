#include "core/checks/ValidateSinGst.h"

#include "core/checks/Digits.h"

namespace qb {

bool ValidateSinGst(std::int64_t number)
{
    if (number == 0)
        return true;
    // A longer number is refused rather than cut to its first nine digits.
    if (number < 100'000'000 || number > 999'999'999)
        return false;
    const auto d = digits<9>(number);
    int total = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const int v = i % 2 == 0 ? d[i] : d[i] * 2;
        total += v / 10 + v % 10;
    }
    return total % 10 == 0;
}

} // namespace qb
