/*
 * Reads text into a 64-bit integer scaled by the format's decimals, or gives the reason why it
 * cannot. Both parseNumber overloads run the same template: it first tries the text as digits
 * alone, and otherwise starts over with blanks, a sign and a point allowed. The scaled value is
 * held against the format's range at the end, and numberErrorText puts a failure into words.
 */
#include "platform/NumberText.h"

#include <type_traits>

namespace qb {

namespace {

// The one reading of a number, over characters of either width.
template <class Char> ParsedNumber parse(const Char* text, qsizetype n, const NumberFormat& format)
{
    // The numbers of fixed records are mostly digits alone: one pass for them.
    if (format.impliedPoint && n > 0 && n <= 18) {
        // At most 18 digits come here, so the sum stays below 10^18 and fits a signed 64-bit
        // value.
        std::uint64_t units = 0;
        qsizetype k = 0;
        for (; k < n; ++k) {
            // A character below '0' wraps round to a large unsigned number, so the one test d > 9
            // catches both sides.
            const unsigned d = static_cast<std::make_unsigned_t<Char>>(text[k]) - unsigned{'0'};
            if (d > 9)
                break;
            units = units * 10 + d;
        }
        // When the loop stopped early, units is dropped and the text is read again from its first
        // character.
        if (k == n) {
            const auto value = static_cast<std::int64_t>(units);
            if (value > format.maximum)
                return {0, NumberError::OutOfRange};
            return {value, NumberError::None};
        }
    }
    qsizetype i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    qsizetype end = n;
    while (end > i && text[end - 1] == ' ')
        --end;
    // Blank text gives 0 with no error, before the range is looked at.
    if (i == end)
        return {};

    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    // The magnitude in units; past 10^18 it only records that the value is out of range.
    constexpr std::uint64_t kCap = 1000000000000000000ULL;
    std::uint64_t units = 0;
    bool overflow = false;
    const auto addDigit = [&](unsigned d) {
        if (units >= kCap)
            overflow = true;
        else
            units = units * 10 + d;
    };
    int digits = 0;
    int decimals = -1; // digits after the point, -1 before it
    for (; i < end; ++i) {
        const unsigned c = static_cast<std::make_unsigned_t<Char>>(text[i]);
        const unsigned d = c - '0';
        if (d <= 9) {
            ++digits;
            // With an implied point decimals stays at -1, so this limit applies only to text with
            // a written point.
            if (decimals >= 0 && ++decimals > format.decimals)
                return {0, NumberError::TooManyDecimals};
            addDigit(d);
        } else if (c == '.' && decimals < 0 && !format.impliedPoint) {
            decimals = 0;
        } else {
            return {0, NumberError::NotANumber};
        }
    }
    // A sign or point alone ends here, while "5." and ".5" each have a digit and pass.
    if (digits == 0)
        return {0, NumberError::NotANumber};
    // Fills up the missing decimals: with two of them, "12.5" arrives as 125 and becomes 1250, and
    // "12" becomes 1200. Digits with an implied point are in the right units already.
    if (!format.impliedPoint)
        for (int k = decimals < 0 ? 0 : decimals; k < format.decimals; ++k)
            addDigit(0);
    if (overflow)
        return {0, NumberError::OutOfRange};
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(units) : static_cast<std::int64_t>(units);
    if (value < format.minimum || value > format.maximum)
        return {0, NumberError::OutOfRange};
    return {value, NumberError::None};
}

} // namespace

ParsedNumber parseNumber(QStringView text, const NumberFormat& format)
{
    return parse(text.utf16(), text.size(), format);
}

ParsedNumber parseNumber(QLatin1StringView text, const NumberFormat& format)
{
    return parse(text.data(), text.size(), format);
}

QString numberErrorText(NumberError error)
{
    switch (error) {
    case NumberError::None:
        break;
    case NumberError::NotANumber:
        return QStringLiteral("not a number");
    case NumberError::TooManyDecimals:
        return QStringLiteral("too many decimals");
    case NumberError::OutOfRange:
        return QStringLiteral("out of range");
    }
    return QString();
}

} // namespace qb
