/*
 * Each writing call builds its text in m_line, and writeLine() encodes that line onto the end of
 * m_bytes, which flush() passes on in blocks. Text values go through escaped() first, and refuse()
 * turns an unacceptable one into an error naming the element and the field last given to
 * setSource(). In check-only mode open() and close() do nothing and m_bytes is mere scratch space,
 * so the same sequence of calls can be run once to check a record and again to write it. Failures
 * come back as false.
 */
#include "filing/xml/XmlLineWriter.h"

#include <stdexcept>

namespace qb {

namespace {

QStringView withoutTrailingBlanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.first(n);
}

} // namespace

XmlLineWriter::XmlLineWriter(FlatEncoding encoding) : FlatWriter(encoding, FlatError::Line) {}

bool XmlLineWriter::encode(const FlatRecord&, const FlatValues&, QByteArray&)
{
    throw std::logic_error("an XML file is written by its lines");
}

// The value is read in one pass, so the ampersand of an entity just added is not escaped again:
// "R&D" becomes "R&amp;D". On false, out holds only what came before the refused character.
bool XmlLineWriter::escape(QStringView value, QString& out)
{
    out.clear();
    out.reserve(value.size() + 16);
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'\'':
            out += u"&apos;";
            break;
        default:
            // Control characters have no place in XML 1.0 text (and would break the line).
            if (c.unicode() < 0x20)
                return false;
            out += c;
        }
    }
    return true;
}

QString XmlLineWriter::amountText(Money value)
{
    return value.toString();
}

QString XmlLineWriter::source() const
{
    if (!m_field)
        return {};
    return QString::fromUtf16(m_prefix) + u':' + QString::fromUtf16(m_field);
}

bool XmlLineWriter::refuse(QStringView name, const QString& why)
{
    const QString field = source();
    QString where = QStringLiteral("element %1").arg(name);
    if (!field.isEmpty())
        where += QStringLiteral(" (%1)").arg(field);
    fails(where + QStringLiteral(": ") + why);
    m_error.field = field;
    return false;
}

// The view in out points at the caller's value or at m_escaped, so it has to be used before the
// next value is escaped. The characters tested here must stay the same as those escape() replaces
// or refuses.
bool XmlLineWriter::escaped(QStringView value, QStringView& out)
{
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\'') {
            if (!escape(value, m_escaped))
                return false;
            out = m_escaped;
            return true;
        }
    }
    out = value;
    return true;
}

bool XmlLineWriter::writeLine()
{
    constexpr qsizetype kBlock = 1 << 16;
    // Checking overwrites the scratch bytes from the start; writing appends. With 10 bytes held
    // and a line of 5, the buffer grows to 17 and CR and LF land at 15 and 16.
    const qsizetype at = m_checkOnly ? 0 : m_bytes.size();
    m_bytes.resize(at + m_line.size() + 2);
    qsizetype bad = -1;
    if (!m_codec.encode(m_line, m_bytes.data() + at, &bad)) {
        // Drops the half-encoded line, so the lines already held stay whole.
        m_bytes.resize(at);
        const QString field = source();
        return fails(QStringLiteral("%1: the character \"%2\" cannot be written in %3")
                         .arg(field.isEmpty() ? QStringLiteral("line") : field, m_line.mid(bad, 1),
                              m_codec.name()));
    }
    m_bytes[at + m_line.size()] = '\r';
    m_bytes[at + m_line.size() + 1] = '\n';
    return m_checkOnly || m_bytes.size() < kBlock || flush();
}

bool XmlLineWriter::flush()
{
    if (m_checkOnly || m_bytes.isEmpty())
        return true;
    const bool ok = writeBytes(m_bytes);
    // Emptied even after a failed write, so the same lines are not handed over twice.
    m_bytes.resize(0);
    return ok;
}

bool XmlLineWriter::rawLine(int level, QStringView text)
{
    // fill() also sets the length, which discards the previous line. The level must not be
    // negative, as fill() would then keep the old length.
    m_line.fill(u' ', level);
    m_line += text;
    return writeLine();
}

void XmlLineWriter::appendTag(QStringView name, bool closing)
{
    m_line += closing ? u"</" : u"<";
    m_line += name;
    m_line += u'>';
}

bool XmlLineWriter::open(int level, QStringView name)
{
    if (m_checkOnly)
        return true;
    m_line.fill(u' ', level);
    appendTag(name, false);
    return writeLine();
}

bool XmlLineWriter::close(int level, QStringView name)
{
    if (m_checkOnly)
        return true;
    m_line.fill(u' ', level);
    appendTag(name, true);
    return writeLine();
}

bool XmlLineWriter::leaf(int level, QStringView name, QStringView value, Presence presence)
{
    const QStringView v = withoutTrailingBlanks(value);
    if (v.isEmpty()) {
        if (presence == Presence::Optional)
            return true;
        return refuse(name, QStringLiteral("the value is required and blank"));
    }
    QStringView text;
    if (!escaped(v, text))
        return refuse(name, QStringLiteral("the value holds a control character"));
    if (m_checkOnly) {
        // Only what could fail: the characters of the value in the file's encoding.
        m_bytes.resize(v.size());
        qsizetype bad = -1;
        // The unescaped value is encoded, so that bad is a position in the text the error quotes.
        if (m_codec.encode(v, m_bytes.data(), &bad))
            return true;
        return refuse(name, QStringLiteral("the character \"%1\" cannot be written in %2")
                                .arg(v.mid(bad, 1), m_codec.name()));
    }
    m_line.fill(u' ', level);
    appendTag(name, false);
    m_line += text;
    appendTag(name, true);
    return writeLine();
}

bool XmlLineWriter::amount(int level, QStringView name, Money value, Sign sign)
{
    if (value.cents() == 0)
        return true;
    if (value.cents() < 0 && sign == Sign::Unsigned)
        return refuse(name, QStringLiteral("a negative amount, %1, in a box that takes none")
                                .arg(amountText(value)));
    if (m_checkOnly)
        return true;
    // "-1234.50": the digits from the right, in a buffer of the writer's.
    const bool negative = value.cents() < 0;
    // Negating in unsigned arithmetic gives even the lowest 64-bit value a magnitude.
    std::uint64_t n = negative ? 0 - static_cast<std::uint64_t>(value.cents())
                               : static_cast<std::uint64_t>(value.cents());
    char16_t digits[24];
    int at = 24;
    // Two decimals are always produced, and the do loop below gives at least one digit before the
    // point: 5 cents become "0.05".
    for (int i = 0; i < 2; ++i, n /= 10)
        digits[--at] = static_cast<char16_t>(u'0' + n % 10);
    digits[--at] = u'.';
    do {
        digits[--at] = static_cast<char16_t>(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    if (negative)
        digits[--at] = u'-';
    m_line.fill(u' ', level);
    appendTag(name, false);
    m_line.append(reinterpret_cast<const QChar*>(digits + at), 24 - at);
    appendTag(name, true);
    return writeLine();
}

} // namespace qb
