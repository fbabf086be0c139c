#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace qb {

__extension__ typedef __int128 Int128;

// A decimal constant such as a gross-up or credit rate: mantissa × 10^-scale.
class Rate {
public:
    constexpr Rate(std::int64_t mantissa, int scale) : m_mantissa(mantissa), m_scale(scale) {}
    // Parses "1.45", "13.3333", "-0.5"; nullopt on anything else.
    static std::optional<Rate> parse(const QString& text);
    constexpr std::int64_t mantissa() const { return m_mantissa; }
    constexpr int scale() const { return m_scale; }

private:
    std::int64_t m_mantissa;
    int m_scale;
};

class Money;

// An exact, unrounded decimal (a product of an amount and rates). Several can be added before
// the result is rounded once when it is stored.
class Exact {
public:
    Exact() = default;
    Exact operator+(const Exact& o) const;
    Exact operator-(const Exact& o) const;
    Exact operator*(const Rate& r) const;
    // Division by 10^n is exact in decimal.
    Exact dividedByPowerOfTen(int n) const;
    // Rounds a half cent away from zero.
    Money toMoney() const;

private:
    friend class Money;
    Exact(Int128 units, int scale) : m_units(units), m_scale(scale) {}
    static Exact rescaled(const Exact& e, int scale);
    Int128 m_units = 0; // value × 10^m_scale
    int m_scale = 0;
};

// An amount of money: a signed 64-bit count of cents. Sums are exact; overflow throws.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents); }
    // Accepts "1250", "1,250.00", "-0.5", " 12.3 "; more than two decimals or junk give nullopt.
    static std::optional<Money> parse(const QString& text);

    constexpr std::int64_t cents() const { return m_cents; }
    constexpr bool isZero() const { return m_cents == 0; }

    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money operator-() const;
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    Exact operator*(const Rate& r) const;
    Exact exact() const { return Exact(m_cents, 2); }

    constexpr auto operator<=>(const Money&) const = default;

    // True when the amount fits a DECIMAL(digits, 2) field.
    bool fitsDigits(int digits) const;

    // "1250.00", "-0.05": no grouping, always two decimals.
    QString toString() const;
    // "1,250.00": grouped thousands for display and print.
    QString toGroupedString(QChar groupSeparator = u',', QChar decimalPoint = u'.') const;

private:
    constexpr explicit Money(std::int64_t cents) : m_cents(cents) {}
    std::int64_t m_cents = 0;
};

} // namespace qb
