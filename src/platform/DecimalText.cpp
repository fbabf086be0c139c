/*
 * Reads a decimal in one pass as a whole number of units, counting decimals and the digits since
 * the last comma to judge the format, then scales the result.
 */
#include "platform/DecimalText.h"

#include "platform/Money.h"

namespace qb {

namespace {

Int128 powerOfTen(int n)
{
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

std::optional<std::int64_t> readDecimal(QStringView input, int maxScale, int* scaleOut)
{
    const QStringView text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    Int128 units = 0;
    int digits = 0;
    int decimals = -1;
    // Thousands separators only between groups of three digits, so that a decimal comma
    // ("1,25") is refused rather than read as 125.
    int sinceComma = -1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            if (decimals >= 0 || (sinceComma >= 0 && sinceComma != 3))
                return std::nullopt;
            decimals = 0;
        } else if (c == u',' && decimals < 0 && digits > 0) {
            // A further comma needs exactly three digits since the last one, and the first comma
            // at most three before it: "1234,567" is refused.
            if ((sinceComma >= 0 && sinceComma != 3) || (sinceComma < 0 && digits > 3))
                return std::nullopt;
            sinceComma = 0;
            continue;
        } else if (c.isDigit() && c.unicode() < 128) {
            if (decimals < 0 && sinceComma >= 0)
                ++sinceComma;
            if (decimals >= 0 && ++decimals > maxScale)
                return std::nullopt;
            units = units * 10 + (c.unicode() - u'0');
            ++digits;
            // Testing after each digit keeps units far below the limit of 128 bits. The sign is
            // applied last, so the lowest 64-bit value is refused too.
            if (units > INT64_MAX)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || (decimals < 0 && sinceComma >= 0 && sinceComma != 3))
        return std::nullopt;
    const int scale = decimals < 0 ? 0 : decimals;
    if (scaleOut) {
        *scaleOut = scale;
    } else {
        // Pads the missing decimals: "1,250.5" with maxScale 2 goes from 12505 to 125050.
        units *= powerOfTen(maxScale - scale);
        if (units > INT64_MAX)
            return std::nullopt;
    }
    return static_cast<std::int64_t>(negative ? -units : units);
}

} // namespace qb
