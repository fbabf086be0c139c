/*
 * Parses picture strings, and turns scaled integers into text of a fixed width and back. parse()
 * chooses number or pattern by the first letter; from then on a non-empty m_pattern is what sends
 * format() and read() down the pattern path. Values stay integers throughout, so no floating-point
 * rounding enters. What does not fit gives nullopt instead of a shortened text, and read() holds
 * entered numbers to the same limit by formatting them.
 */
#include "platform/picture/Picture.h"

#include "platform/DecimalText.h"

#include <algorithm>

namespace qb {

namespace {

// A 64-bit value holds any 18 digits, so no picture takes more.
constexpr int kMostDigits = 18;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isDigitPlace(QChar c)
{
    return c == u'#' || c == u'<';
}

// Reads a run of at most maxLength digits at spec[i]; -1 when there is none or it is longer.
int readCount(QStringView spec, qsizetype& i, int maxLength)
{
    int value = 0;
    int length = 0;
    while (i < spec.size() && isAsciiDigit(spec[i])) {
        // Checked before the digit is added, so a long run of digits cannot overflow value.
        if (++length > maxLength)
            return -1;
        value = value * 10 + (spec[i].unicode() - u'0');
        ++i;
    }
    return length == 0 ? -1 : value;
}

// Nothing, or the B of blank when zero, may follow a picture.
bool isEnd(QStringView rest)
{
    return rest.isEmpty() || rest == u"B" || rest == u"b";
}

} // namespace

std::optional<Picture> Picture::parse(QStringView spec)
{
    if (spec.startsWith(u'@'))
        spec = spec.mid(1);
    if (spec.isEmpty())
        return std::nullopt;
    const QChar first = spec[0].toLower();
    if (first == u'n')
        return parseNumber(spec.mid(1));
    if (first == u'p')
        return parsePattern(spec);
    return std::nullopt;
}

std::optional<Picture> Picture::parseNumber(QStringView spec)
{
    Picture p;
    qsizetype i = 0;
    if (i < spec.size() && spec[i] == u'-')
        ++i;
    // The first 0 is the fill flag and not part of the width: "N03" has width 3, while "N0" has no
    // width left and is refused.
    if (i < spec.size() && spec[i] == u'0') {
        p.m_zeroFilled = true;
        ++i;
    }
    p.m_width = readCount(spec, i, 3);
    if (p.m_width < 1)
        return std::nullopt;
    if (i < spec.size() && spec[i] == u'.') {
        ++i;
        p.m_decimals = readCount(spec, i, 2);
        if (p.m_decimals < 1 || p.m_decimals > kMostDigits)
            return std::nullopt;
    }
    if (!isEnd(spec.mid(i)))
        return std::nullopt;
    // isEnd() accepted the rest, so a character still left here can only be the B.
    p.m_blankWhenZero = i < spec.size();
    // A picture too narrow for "0" or "0.00" could show nothing.
    if (p.m_width < (p.m_decimals > 0 ? p.m_decimals + 2 : 1))
        return std::nullopt;
    return p;
}

std::optional<Picture> Picture::parsePattern(QStringView spec)
{
    // In "P(###)PB" the search from index 1 finds the closing P at 6, and the B after it sets
    // m_blankWhenZero.
    const qsizetype close = spec.indexOf(spec[0], 1);
    if (close < 0 || !isEnd(spec.mid(close + 1)))
        return std::nullopt;
    Picture p;
    p.m_pattern = spec.mid(1, close - 1).toString();
    p.m_width = static_cast<int>(p.m_pattern.size());
    p.m_digits =
        static_cast<int>(std::count_if(p.m_pattern.begin(), p.m_pattern.end(), isDigitPlace));
    // Needing one digit place also keeps m_pattern from being empty, which isPattern() relies on
    // to tell the two kinds apart.
    if (p.m_digits == 0 || p.m_digits > kMostDigits)
        return std::nullopt;
    p.m_blankWhenZero = close + 1 < spec.size();
    return p;
}

std::optional<QString> Picture::format(std::int64_t units) const
{
    if (units == 0 && m_blankWhenZero)
        return QString(m_width, u' ');
    return isPattern() ? formatPattern(units) : formatNumber(units);
}

// For -123456 in "n12.2" the magnitude is 123456 and the scale 100, so the body is "1,234.56" with
// 8 characters. The sign takes one more, which leaves a fill of 12 - 1 - 8 = 3 blanks.
std::optional<QString> Picture::formatNumber(std::int64_t units) const
{
    const bool negative = units < 0;
    // Unsigned, so that the most negative value has a magnitude.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(units) + 1 : static_cast<std::uint64_t>(units);
    std::uint64_t scale = 1;
    for (int i = 0; i < m_decimals; ++i)
        scale *= 10;
    const QString whole = QString::number(magnitude / scale);
    QString body;
    if (m_zeroFilled) {
        body = whole;
    } else {
        for (qsizetype i = 0; i < whole.size(); ++i) {
            // Counts the digits still to come: in 1234 the separator goes in before index 1, where
            // 3 are left.
            if (i > 0 && (whole.size() - i) % 3 == 0)
                body += u',';
            body += whole[i];
        }
    }
    // Padding keeps the zeros at the front of the remainder: 5 units at 2 places are ".05", not
    // ".5".
    if (m_decimals > 0)
        body += QChar(u'.') + QString::number(magnitude % scale).rightJustified(m_decimals, u'0');
    const QString sign = negative ? QStringLiteral("-") : QString();
    const qsizetype fill = m_width - sign.size() - body.size();
    if (fill < 0)
        return std::nullopt;
    // Zeros go between sign and digits, blanks before the sign: -7 is "-07" in "N03" and " -7" in
    // "n3".
    if (m_zeroFilled)
        return sign + QString(fill, u'0') + body;
    return QString(fill, u' ') + sign + body;
}

std::optional<QString> Picture::formatPattern(std::int64_t units) const
{
    // A pattern has no place for a sign, so a negative value never fits.
    if (units < 0)
        return std::nullopt;
    QString digits = QString::number(units);
    if (digits.size() > m_digits)
        return std::nullopt;
    // One digit for each place, so next cannot run past the end in the loop below.
    digits = digits.rightJustified(m_digits, u'0');
    QString out;
    out.reserve(m_width);
    qsizetype next = 0;
    bool leading = true;
    for (const QChar c : m_pattern) {
        if (!isDigitPlace(c)) {
            out += c;
            continue;
        }
        const QChar d = digits[next++];
        if (d != u'0')
            leading = false;
        // A zero after a non-zero digit is kept: with the pattern <<#, 70 becomes "070" and prints
        // as " 70", while 0 prints as "  0" because # always shows its digit.
        out += (c == u'<' && leading) ? QChar(u' ') : d;
    }
    return out;
}

std::optional<std::int64_t> Picture::read(QStringView text) const
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return 0;
    if (isPattern())
        return readPattern(t);
    const auto units = readDecimal(t, m_decimals);
    // format() is the test of fit: 123456 units need the 8 characters of "1,234.56", so "n6.2"
    // refuses them.
    if (!units || !format(*units))
        return std::nullopt;
    return units;
}

std::optional<std::int64_t> Picture::readPattern(QStringView text) const
{
    // The digits in order; blanks and the pattern's own characters may stand between them.
    std::int64_t value = 0;
    int count = 0;
    for (const QChar c : text) {
        // At most m_digits digits are taken, and parsePattern() holds that to 18, so value cannot
        // overflow. A typed # or < is refused although m_pattern contains it, because there it
        // stands for a digit.
        if (isAsciiDigit(c)) {
            if (++count > m_digits)
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        } else if (c != u' ' && (isDigitPlace(c) || !m_pattern.contains(c))) {
            return std::nullopt;
        }
    }
    // Fewer digits than places are accepted and count from the right: "42" for ### is 42, which
    // format() shows as "042".
    return value;
}

} // namespace qb
