/*
 * Does money arithmetic in whole 64-bit cents and leaves fractions of a cent to Exact, a 128-bit
 * count of units with a decimal scale. Multiplying an amount by a Rate gives an Exact, and nothing
 * is rounded until toMoney turns it back into cents. Cents that leave the 64-bit range throw
 * std::overflow_error instead of wrapping.
 */
#include "platform/Money.h"

#include "platform/DecimalText.h"

#include <stdexcept>

namespace qb {

namespace {

Int128 powerOfTen(int n)
{
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::int64_t checked(Int128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        throw std::overflow_error("amount out of range");
    return static_cast<std::int64_t>(v);
}

} // namespace

std::optional<Rate> Rate::parse(const QString& text)
{
    int scale = 0;
    // The rate keeps the decimals it was typed with: "1.250" becomes mantissa 1250 with scale 3.
    const auto m = readDecimal(text, 18, &scale);
    if (!m)
        return std::nullopt;
    return Rate(*m, scale);
}

// The scale must not be below that of e: digits are only added, never dropped.
Exact Exact::rescaled(const Exact& e, int scale)
{
    return Exact(e.m_units * powerOfTen(scale - e.m_scale), scale);
}

Exact Exact::operator+(const Exact& o) const
{
    const int s = std::max(m_scale, o.m_scale);
    return Exact(rescaled(*this, s).m_units + rescaled(o, s).m_units, s);
}

Exact Exact::operator-(const Exact& o) const
{
    const int s = std::max(m_scale, o.m_scale);
    return Exact(rescaled(*this, s).m_units - rescaled(o, s).m_units, s);
}

Exact Exact::operator*(const Rate& r) const
{
    if (m_scale + r.scale() > 30)
        throw std::overflow_error("decimal scale too large");
    return Exact(m_units * r.mantissa(), m_scale + r.scale());
}

Exact Exact::dividedByPowerOfTen(int n) const
{
    // Only the scale moves, so no digit is lost: 1234 at scale 2 divided by 10^2 is 1234 at scale
    // 4.
    return Exact(m_units, m_scale + n);
}

Money Exact::toMoney() const
{
    if (m_scale <= 2)
        return Money::fromCents(checked(m_units * powerOfTen(2 - m_scale)));
    const Int128 divisor = powerOfTen(m_scale - 2);
    const Int128 magnitude = m_units < 0 ? -m_units : m_units;
    Int128 q = magnitude / divisor;
    // Halves round away from zero, on the magnitude so both signs match: 12345 at scale 3 leaves 5
    // of 10 and gives 1235 cents, -12345 gives -1235.
    if ((magnitude % divisor) * 2 >= divisor)
        ++q;
    return Money::fromCents(checked(m_units < 0 ? -q : q));
}

std::optional<Money> Money::parse(const QString& text)
{
    const auto cents = readDecimal(text, 2);
    if (!cents)
        return std::nullopt;
    return Money(*cents);
}

Money Money::operator+(Money o) const
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(m_cents, o.m_cents, &r))
        throw std::overflow_error("amount out of range");
    return Money(r);
}

Money Money::operator-(Money o) const
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(m_cents, o.m_cents, &r))
        throw std::overflow_error("amount out of range");
    return Money(r);
}

Money Money::operator-() const
{
    // Subtracting from zero lets the overflow check catch INT64_MIN, which has no positive
    // counterpart.
    return Money() - *this;
}

Exact Money::operator*(const Rate& r) const
{
    return exact() * r;
}

bool Money::fitsDigits(int digits) const
{
    // The digits include the two decimals: 5 allows up to 999.99 either way.
    const Int128 limit = powerOfTen(digits);
    const Int128 c = m_cents;
    return c < limit && c > -limit;
}

QString Money::toString() const
{
    return toGroupedString(QChar(), u'.');
}

QString Money::toGroupedString(QChar groupSeparator, QChar decimalPoint) const
{
    const bool negative = m_cents < 0;
    // Work in unsigned so that INT64_MIN has a magnitude.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(m_cents) + 1 : static_cast<std::uint64_t>(m_cents);
    const QString whole = QString::number(magnitude / 100);
    const auto fraction = static_cast<int>(magnitude % 100);
    QString out;
    if (negative)
        out += u'-';
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // Counts from the right: 1234567 gets separators before indexes 1 and 4. A null separator
        // means no grouping.
        if (!groupSeparator.isNull() && i > 0 && (whole.size() - i) % 3 == 0)
            out += groupSeparator;
        out += whole[i];
    }
    out += decimalPoint;
    out += QStringLiteral("%1").arg(fraction, 2, 10, QChar(u'0'));
    return out;
}

} // namespace qb
