#include "platform/NumberText.h"

#include <limits>

namespace qb {

NumberFormat NumberFormat::ofDigits(int digits, int decimals, bool impliedPoint)
{
    std::int64_t largest = 0;
    for (int i = 0; i < digits && i < 18; ++i)
        largest = largest * 10 + 9;
    if (digits > 18)
        largest = std::numeric_limits<std::int64_t>::max();
    return NumberFormat{decimals, -largest, largest, impliedPoint};
}

ParsedNumber parseNumber(QStringView text, const NumberFormat& format)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    qsizetype end = n;
    while (end > i && text[end - 1] == u' ')
        --end;
    if (i == end)
        return {};

    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') {
        negative = text[i] == u'-';
        ++i;
    }
    // The magnitude in units; past 10^18 it only records that the value is out of range.
    constexpr std::uint64_t kCap = 1000000000000000000ULL;
    std::uint64_t units = 0;
    bool overflow = false;
    const auto addDigit = [&](int d) {
        if (units >= kCap)
            overflow = true;
        else
            units = units * 10 + static_cast<std::uint64_t>(d);
    };
    int digits = 0;
    int decimals = -1; // digits after the point, -1 before it
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c == u'.' && decimals < 0 && !format.impliedPoint) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return {0, NumberError::NotANumber};
        ++digits;
        if (decimals >= 0 && ++decimals > format.decimals)
            return {0, NumberError::TooManyDecimals};
        addDigit(c.unicode() - u'0');
    }
    if (digits == 0)
        return {0, NumberError::NotANumber};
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
