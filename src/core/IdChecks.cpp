/*
 * Tests identification numbers by their check digits and tells the user when one fails. The
 * Validate functions only compute; the check functions call them and show the message through
 * reportInvalidId, so code that wants no message can call Validate directly.
 */
#include "core/IdChecks.h"

#include "core/Globals.h"
#include "platform/ui/OwnMessage.h"

#include <array>

namespace qb {

namespace {

// The decimal digits of a non-negative number, most significant first, in exactly `n` places.
template <std::size_t n> std::array<int, n> digits(std::int64_t value)
{
    std::array<int, n> d{};
    for (std::size_t i = n; i-- > 0; value /= 10)
        d[i] = static_cast<int>(value % 10);
    return d;
}

} // namespace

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
        // Every second digit is doubled and the digits of the result added, so 8 gives 16 and then
        // 7. For 123456782 the total is 1+4+3+8+5+3+7+7+2 = 40, which passes.
        const int v = i % 2 == 0 ? d[i] : d[i] * 2;
        total += v / 10 + v % 10;
    }
    return total % 10 == 0;
}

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
    // Nine digits are weighted, the tenth is the check digit and the last four are not tested. 11
    // - r would be 11 or 10 for r of 0 or 1, so those map to 1 and 0. For 10000000070001 the sum
    // is 4, so r is 4 and the check digit 7.
    const int r = sum % 11;
    const int check = r == 0 ? 1 : r == 1 ? 0 : 11 - r;
    return c[9] == check;
}

void reportInvalidId(IdKind kind)
{
    const bool sin = kind == IdKind::SinGst;
    showMessage(ownMessage(G.Language,
                           sin ? u"SIN and GST validation" : u"Quebec identification validation",
                           u"This number is not valid.|Use zero if you can't correct it.",
                           sin ? u"Validation du NAS et de la TPS" : u"L'identification au Québec",
                           u"Ce numéro n'est pas valide.|Utilisez zéro si vous ne pouvez le "
                           u"corriger."));
}

bool checkSinGst(std::int64_t number)
{
    const bool ok = ValidateSinGst(number);
    if (!ok)
        reportInvalidId(IdKind::SinGst);
    return ok;
}

bool checkQuebecId(std::int64_t value)
{
    const bool ok = ValidateQuebecId(value);
    if (!ok)
        reportInvalidId(IdKind::QuebecId);
    return ok;
}

} // namespace qb
