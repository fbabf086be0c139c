#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <limits>

namespace qb {

// What a number read from text may be: its decimals and its range, in units of its last decimal.
struct NumberFormat {
    int decimals = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    // Fixed-record amounts carry no point: their last `decimals` digits are the decimals.
    bool impliedPoint = false;

    // DECIMAL(digits, decimals): at most `digits` digits in all, either sign.
    static NumberFormat ofDigits(int digits, int decimals = 0, bool impliedPoint = false)
    {
        const std::int64_t largest = digits < 0    ? 0
                                     : digits > 18 ? std::numeric_limits<std::int64_t>::max()
                                                   : kLargest[static_cast<size_t>(digits)];
        return NumberFormat{decimals, -largest, largest, impliedPoint};
    }

private:
    // 10^n - 1 for n = 0 .. 18: read for every number set into a record.
    static constexpr std::array<std::int64_t, 19> kLargest = [] {
        std::array<std::int64_t, 19> a{};
        for (size_t i = 1; i < a.size(); ++i)
            a[i] = a[i - 1] * 10 + 9;
        return a;
    }();
};

enum class NumberError {
    None,
    NotANumber,      // anything but blanks, a sign, digits and one point
    TooManyDecimals, // more digits after the point than the field has decimals
    OutOfRange,      // too large, or negative where the field holds none
};

struct ParsedNumber {
    std::int64_t value = 0; // in units of the format's last decimal: cents for an amount
    NumberError error = NumberError::None;

    bool ok() const { return error == NumberError::None; }
};

// Reads a number strictly: leading blanks, an optional sign, digits with at most one point,
// trailing blanks. All blanks (or nothing) is 0. Whatever else is an error, never a wrong number.
ParsedNumber parseNumber(QStringView text, const NumberFormat& format);
// ... of the bytes of a fixed-record file.
ParsedNumber parseNumber(QLatin1StringView text, const NumberFormat& format);

// "not a number", "too many decimals", "out of range": for messages that name the field.
QString numberErrorText(NumberError error);

} // namespace qb
