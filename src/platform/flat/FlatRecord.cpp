#include "platform/flat/FlatRecord.h"

#include "platform/NumberText.h"

#include <cstring>
#include <stdexcept>

namespace qb {

namespace {

std::int64_t largestOf(int digits)
{
    return NumberFormat::ofDigits(digits).maximum;
}

QString quoted(QStringView text)
{
    return u'"' + text.toString() + u'"';
}

QString textOf(const FieldValue& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    return QString::number(std::get<std::int64_t>(v));
}

// A number place holds a numeric field of the layout, whose value Layout::get gives as a number.
bool numberOf(const FieldValue& v, std::int64_t& n, QString& reason)
{
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        n = *i;
        return true;
    }
    reason = quoted(std::get<QString>(v)) + QStringLiteral(" is not a number");
    return false;
}

// `n` (not negative) as exactly `width` digits with leading zeros; false when wider.
bool putDigits(char* p, int width, std::uint64_t n)
{
    for (int i = width - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return n == 0;
}

// The bytes of a number field as text, for the one number parser.
ParsedNumber parseBytes(QByteArrayView bytes, const NumberFormat& format)
{
    char16_t buffer[64];
    if (bytes.size() <= 64) {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            buffer[i] = static_cast<unsigned char>(bytes[i]);
        return parseNumber(QStringView(buffer, bytes.size()), format);
    }
    return parseNumber(QString::fromLatin1(bytes), format);
}

bool isBlank(QByteArrayView bytes)
{
    for (char c : bytes)
        if (c != ' ')
            return false;
    return true;
}

QString decimalText(std::int64_t n, int decimals)
{
    const bool negative = n < 0;
    const std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(n) : n;
    QString digits = QString::number(m).rightJustified(decimals + 1, u'0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, u'.');
    return negative ? u'-' + digits : digits;
}

} // namespace

FlatRecord::FlatRecord(const TableInfo& table) : m_table(table), m_length(flatLength(table.flat))
{
    if (table.flat.empty())
        throw std::logic_error("the layout " + table.table + " has no places in a file");
    for (const FlatField& f : table.flat) {
        if (f.field >= 0)
            m_fields.push_back(&f);
        m_packed = m_packed || f.kind == FlatKind::Packed;
    }
}

QString FlatRecord::nameOf(const FlatField& f) const
{
    return m_table.prefix + u':' + QString::fromStdString(f.name);
}

bool FlatRecord::fail(FlatError& error, const FlatField& f, const QString& reason) const
{
    error.field = nameOf(f);
    error.reason = reason;
    return false;
}

bool FlatRecord::fitText(const FlatField& f, QString& s, FlatCodec* codec, bool line,
                         QByteArray* bytes, FlatError& error) const
{
    if (s.size() > f.width) {
        if (f.overflow == Overflow::Refuse)
            return fail(error, f,
                        QStringLiteral("%1 is %2 characters, the field holds %3")
                            .arg(quoted(s))
                            .arg(s.size())
                            .arg(f.width));
        s.truncate(f.width);
    }
    if (line)
        for (QChar c : s)
            if (c == u'\r' || c == u'\n' || c == u'\x1a')
                return fail(error, f,
                            QStringLiteral("a text in a line file holds a line break or Ctrl-Z"));
    if (!codec)
        return true;
    QByteArray scratch;
    qsizetype bad = 0;
    if (codec->encode(s, bytes ? *bytes : scratch, &bad))
        return true;
    const qsizetype n = s[bad].isHighSurrogate() ? 2 : 1;
    return fail(error, f,
                QStringLiteral("%1 cannot be written in %2")
                    .arg(quoted(QStringView(s).mid(bad, n)), codec->name()));
}

bool FlatRecord::encode(const std::vector<FieldValue>& values, FlatCodec& codec, QByteArray& out,
                        FlatError& error, bool line) const
{
    QByteArray record(m_length, ' ');
    QByteArray bytes;
    for (const FlatField& f : m_table.flat) {
        if (f.field < 0)
            continue; // fillers stay blank; a group's bytes are its fields'
        char* p = record.data() + f.offset;
        const FieldValue& v = values[f.field];
        if (f.kind == FlatKind::Text) {
            QString s = textOf(v);
            bytes.clear();
            if (!fitText(f, s, &codec, line, &bytes, error))
                return false;
            std::memcpy(p, bytes.constData(), static_cast<size_t>(bytes.size()));
            continue;
        }
        std::int64_t n = 0;
        QString reason;
        if (!numberOf(v, n, reason))
            return fail(error, f, reason);
        const bool negative = n < 0;
        const std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(n) : n;
        const auto tooWide = [&] {
            return fail(error, f,
                        QStringLiteral("%1 does not fit %2 positions")
                            .arg(decimalText(n, f.decimals))
                            .arg(f.width));
        };
        if (f.kind == FlatKind::Digits) {
            if (negative)
                return fail(error, f,
                            QStringLiteral("%1 is negative: the field has no sign").arg(n));
            if (!putDigits(p, f.width, m))
                return tooWide();
        } else if (f.kind == FlatKind::Amount) {
            if (negative) {
                *p = '-';
                if (f.width < 2 || !putDigits(p + 1, f.width - 1, m))
                    return tooWide();
            } else if (!putDigits(p, f.width, m)) {
                return tooWide();
            }
        } else if (f.kind == FlatKind::Packed) {
            // 2 × width - 1 digit half-bytes, most significant first, then the sign: C or D.
            std::uint64_t rest = m;
            unsigned char* b = reinterpret_cast<unsigned char*>(p);
            b[f.width - 1] =
                static_cast<unsigned char>(((rest % 10) << 4) | (negative ? 0xD : 0xC));
            rest /= 10;
            for (int i = f.width - 2; i >= 0; --i) {
                const auto low = rest % 10;
                rest /= 10;
                b[i] = static_cast<unsigned char>(((rest % 10) << 4) | low);
                rest /= 10;
            }
            if (rest != 0)
                return tooWide();
        }
    }
    out = std::move(record);
    return true;
}

bool FlatRecord::decode(QByteArrayView record, FlatCodec& codec, std::vector<FieldValue>& values,
                        FlatError& error) const
{
    QByteArray padded;
    if (record.size() < m_length) {
        padded = record.toByteArray();
        padded.append(m_length - record.size(), ' ');
        record = padded;
    }
    for (const FlatField* place : m_fields) {
        const FlatField& f = *place;
        const QByteArrayView bytes = record.sliced(f.offset, f.width);
        FieldValue& v = values[f.field];
        switch (f.kind) {
        case FlatKind::Text: {
            QString s;
            if (!codec.decode(bytes, s))
                return fail(error, f,
                            QStringLiteral("the bytes are not %1 text").arg(codec.name()));
            v = std::move(s);
            break;
        }
        case FlatKind::Digits:
        case FlatKind::Amount: {
            const bool amount = f.kind == FlatKind::Amount;
            const NumberFormat format{f.decimals, amount ? -largestOf(f.width - 1) : 0,
                                      largestOf(f.width), true};
            const ParsedNumber p = parseBytes(bytes, format);
            if (!p.ok())
                return fail(error, f,
                            quoted(QString::fromLatin1(bytes)) + QStringLiteral(" is ") +
                                numberErrorText(p.error));
            v = p.value;
            break;
        }
        case FlatKind::Packed: {
            if (isBlank(bytes)) {
                v = std::int64_t{0};
                break;
            }
            std::int64_t n = 0;
            const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
            const int nibbles = 2 * f.width;
            for (int i = 0; i < nibbles - 1; ++i) {
                const unsigned d = (i % 2 == 0) ? b[i / 2] >> 4 : b[i / 2] & 0xF;
                if (d > 9)
                    return fail(error, f, QStringLiteral("not a packed decimal"));
                if (n > (INT64_MAX - 9) / 10)
                    return fail(error, f, QStringLiteral("the packed decimal is out of range"));
                n = n * 10 + d;
            }
            const unsigned sign = b[f.width - 1] & 0xF;
            if (sign != 0xC && sign != 0xD && sign != 0xF)
                return fail(error, f, QStringLiteral("not a packed decimal"));
            v = sign == 0xD ? -n : n;
            break;
        }
        case FlatKind::Filler:
        case FlatKind::Group:
            break;
        }
    }
    return true;
}

bool FlatRecord::toTexts(const std::vector<FieldValue>& values, QStringList& out, FlatError& error,
                         FlatCodec* codec) const
{
    out.clear();
    for (const FlatField* place : m_fields) {
        const FlatField& f = *place;
        const FieldValue& v = values[f.field];
        if (f.kind == FlatKind::Text) {
            QString s = textOf(v);
            if (!fitText(f, s, codec, codec != nullptr, nullptr, error))
                return false;
            out << s;
            continue;
        }
        if (f.kind == FlatKind::Packed)
            throw std::logic_error("a packed field in a comma-separated file: " + f.name);
        std::int64_t n = 0;
        QString reason;
        if (!numberOf(v, n, reason))
            return fail(error, f, reason);
        const bool amount = f.kind == FlatKind::Amount;
        if (!amount && n < 0)
            return fail(error, f, QStringLiteral("%1 is negative: the field has no sign").arg(n));
        const std::int64_t largest = largestOf(f.width);
        if (n > largest || n < -largest)
            return fail(error, f,
                        QStringLiteral("%1 does not fit %2 digits")
                            .arg(decimalText(n, f.decimals))
                            .arg(f.width));
        out << decimalText(n, amount ? f.decimals : 0);
    }
    return true;
}

bool FlatRecord::fromTexts(const QStringList& texts, std::vector<FieldValue>& values,
                           FlatError& error) const
{
    if (texts.size() != textCount()) {
        error.field.clear();
        error.reason = QStringLiteral("%1 values, %2 expected").arg(texts.size()).arg(textCount());
        return false;
    }
    for (int i = 0; i < textCount(); ++i) {
        const FlatField& f = *m_fields[i];
        const QString& s = texts[i];
        if (f.kind == FlatKind::Text) {
            QString text = s;
            if (!fitText(f, text, nullptr, false, nullptr, error))
                return false;
            values[f.field] = std::move(text);
            continue;
        }
        if (f.kind == FlatKind::Packed)
            throw std::logic_error("a packed field in a comma-separated file: " + f.name);
        const bool amount = f.kind == FlatKind::Amount;
        NumberFormat format = NumberFormat::ofDigits(f.width, amount ? f.decimals : 0);
        if (!amount)
            format.minimum = 0;
        const ParsedNumber p = parseNumber(s, format);
        if (!p.ok())
            return fail(error, f, quoted(s) + QStringLiteral(" is ") + numberErrorText(p.error));
        values[f.field] = p.value;
    }
    return true;
}

QString FlatRecord::text(QByteArrayView record, std::string_view place, FlatCodec& codec) const
{
    for (const FlatField& f : m_table.flat) {
        if (f.name != place)
            continue;
        const qsizetype end = std::min<qsizetype>(record.size(), f.offset + f.width);
        QString s;
        if (f.offset < end)
            codec.decode(record.sliced(f.offset, end - f.offset), s);
        return s.leftJustified(f.width, u' ');
    }
    return QString();
}

} // namespace qb
