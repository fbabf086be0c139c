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

bool XmlLineWriter::refuse(QStringView name, const QString& why)
{
    QString where = QStringLiteral("element %1").arg(name);
    if (!m_source.isEmpty())
        where += QStringLiteral(" (%1)").arg(m_source);
    fails(where + QStringLiteral(": ") + why);
    m_error.field = m_source;
    return false;
}

bool XmlLineWriter::writeLine()
{
    m_bytes.resize(m_line.size() + 2);
    qsizetype bad = -1;
    if (!m_codec.encode(m_line, m_bytes.data(), &bad)) {
        return fails(QStringLiteral("%1: the character \"%2\" cannot be written in %3")
                         .arg(m_source.isEmpty() ? QStringLiteral("line") : m_source,
                              m_line.mid(bad, 1), m_codec.name()));
    }
    m_bytes[m_line.size()] = '\r';
    m_bytes[m_line.size() + 1] = '\n';
    if (m_checkOnly)
        return true;
    return writeBytes(m_bytes);
}

bool XmlLineWriter::rawLine(int level, QStringView text)
{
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
    m_line.fill(u' ', level);
    appendTag(name, false);
    return writeLine();
}

bool XmlLineWriter::close(int level, QStringView name)
{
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
    if (!escape(v, m_escaped))
        return refuse(name, QStringLiteral("the value holds a control character"));
    m_line.fill(u' ', level);
    appendTag(name, false);
    m_line += m_escaped;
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
    const QString text = amountText(value);
    return leaf(level, name, text, Presence::Required);
}

} // namespace qb
