/*
 * Turns a layout's values into the bytes of a fixed record or the fields of a comma-separated
 * line, and back. The constructor works out once which places belong to layout fields; after that
 * each place leads by its `field` index to a slot of the caller's values. On the way out, view()
 * lends the values as FlatValues, which encode() or toTexts() check and write. On the way in,
 * decode() and fromTexts() parse into values the caller has sized. Nothing in the object changes
 * after construction; the codec, buffers and error are the caller's.
 */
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

// `n` (not negative) as exactly `width` digits with leading zeros; false when wider. Two digits
// a division: every amount written goes through here.
bool putDigits(char* p, int width, std::uint64_t n)
{
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930"
        "31323334353637383940414243444546474849505152535455565758596061"
        "62636465666768697071727374757677787980818283848586878889909192"
        "939495969798"
        "99";
    int i = width;
    // Fills from the right: 12345 in width 5 puts 45, then 23, and the odd position left at the
    // front takes the 1. With 1234 in width 3 the bytes become 234 and a 1 remains, so the result
    // is false although `p` has been written.
    while (i >= 2) {
        const std::uint64_t pair = n % 100;
        n /= 100;
        i -= 2;
        p[i] = kPairs[2 * pair];
        p[i + 1] = kPairs[2 * pair + 1];
    }
    if (i == 1) {
        p[0] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return n == 0;
}

bool hasLineBreak(QStringView s)
{
    return s.contains(u'\n') || s.contains(u'\r') || s.contains(u'\x1a');
}

bool hasLineBreak(QByteArrayView bytes)
{
    return bytes.contains('\n') || bytes.contains('\r') || bytes.contains('\x1a');
}

bool isBlank(QByteArrayView bytes)
{
    for (char c : bytes)
        if (c != ' ')
            return false;
    return true;
}

// Writes `n`, counted in units of its last decimal, with its point. Padding to one digit more than
// the decimals keeps a digit before the point: 5 with two decimals goes from 005 to 0.05.
QString decimalText(std::int64_t n, int decimals)
{
    const bool negative = n < 0;
    // Negating in unsigned arithmetic also gives the magnitude of the lowest 64-bit value, which
    // has no positive counterpart in the signed type.
    const std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(n) : n;
    QString digits = QString::number(m).rightJustified(decimals + 1, u'0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, u'.');
    return negative ? u'-' + digits : digits;
}

} // namespace

// Keeps a reference to `table` and pointers into its `flat` list, so the table must outlive this
// object and that list must not change.
FlatRecord::FlatRecord(const TableInfo& table) : m_table(table), m_length(flatLength(table.flat))
{
    if (table.flat.empty())
        throw std::logic_error("the layout " + table.table + " has no places in a file");
    std::vector<bool> placed(table.fields.size());
    for (const FlatField& f : table.flat) {
        if (f.field >= 0) {
            m_fields.push_back(&f);
            placed[f.field] = true;
        }
        m_packed = m_packed || f.kind == FlatKind::Packed;
    }
    for (size_t i = 0; i < placed.size(); ++i)
        if (!placed[i])
            m_unplaced.push_back(static_cast<int>(i));
    // Compares the range a place can spell with the range of its layout field; texts and fields
    // without a place stay false. An amount is lopsided: in width 5 the minus leaves four digits,
    // so it runs from -9999 to 99999.
    m_alwaysFits.assign(table.fields.size(), false);
    for (const FlatField* f : m_fields) {
        if (f->kind == FlatKind::Text)
            continue;
        const FieldInfo& field = table.fields[f->field];
        // The sign takes one half-byte of a packed place, so width 3 holds five digits.
        const std::int64_t digits =
            largestOf(f->kind == FlatKind::Packed ? 2 * f->width - 1 : f->width);
        const std::int64_t lowest = f->kind == FlatKind::Amount   ? -largestOf(f->width - 1)
                                    : f->kind == FlatKind::Packed ? -digits
                                                                  : 0;
        m_alwaysFits[f->field] = lowest >= field.minimum() && digits <= field.maximum();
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

// Cuts before the other checks, so what lies beyond the width is refused neither as a line break
// nor as a character the codec lacks. `s` is the caller's view and stays cut on return, which is
// how toTexts() and fromTexts() get the shortened text.
bool FlatRecord::fitText(const FlatField& f, QStringView& s, FlatCodec* codec, bool line, char* out,
                         FlatError& error) const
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
    if (line && hasLineBreak(s))
        return fail(error, f, QStringLiteral("a text in a line file holds a line break or Ctrl-Z"));
    if (!codec)
        return true;
    QByteArray scratch;
    qsizetype bad = 0;
    // Without `out` the text is encoded into a scratch buffer only to learn whether the codec can
    // write it.
    if (out ? codec->encode(s, out, &bad) : codec->encode(s, scratch, &bad))
        return true;
    const qsizetype n = s[bad].isHighSurrogate() ? 2 : 1;
    return fail(
        error, f,
        QStringLiteral("%1 cannot be written in %2").arg(quoted(s.mid(bad, n)), codec->name()));
}

void FlatRecord::needsOnePerField(size_t values) const
{
    if (values != m_table.fields.size())
        throw std::logic_error("one value per field of " + m_table.table);
}

// The views in `out` point into the strings of `values`, which must stay alive and unchanged while
// `out` is used. Fields without a place get an empty text and 0, whatever kind of value they hold.
bool FlatRecord::view(const std::vector<FieldValue>& values, FlatValues& out,
                      FlatError& error) const
{
    needsOnePerField(values.size());
    out.texts.assign(values.size(), QStringView());
    out.numbers.assign(values.size(), 0);
    for (const FlatField* place : m_fields) {
        const FieldValue& v = values[place->field];
        const bool text = place->kind == FlatKind::Text;
        if (text && std::holds_alternative<QString>(v))
            out.texts[place->field] = std::get<QString>(v);
        else if (!text && std::holds_alternative<std::int64_t>(v))
            out.numbers[place->field] = std::get<std::int64_t>(v);
        else
            return fail(error, *place,
                        text ? QStringLiteral("a number where a text belongs")
                             : QStringLiteral("a text where a number belongs"));
    }
    return true;
}

bool FlatRecord::encode(const FlatValues& values, FlatCodec& codec, QByteArray& out,
                        FlatError& error, bool line) const
{
    out.fill(' ', m_length); // in the caller's buffer, kept from record to record
    for (const FlatField& f : m_table.flat) {
        if (f.field < 0)
            continue; // fillers stay blank; a group's bytes are its fields'
        char* p = out.data() + f.offset;
        if (f.kind == FlatKind::Text) {
            QStringView s = values.texts[f.field];
            // The line check is put off to the single search below, hence the false.
            if (!fitText(f, s, &codec, false, p, error))
                return false;
            continue;
        }
        const std::int64_t n = values.numbers[f.field];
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
            // The minus takes the first position and the zero-filled digits take the rest: -42 in
            // width 5 is -0042. A width of 1 would leave no room for a digit.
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
            // The last byte pairs the lowest digit with the sign; the loop then fills leftwards,
            // two digits a byte. -12345 in width 3 gives 12 34 5D in hexadecimal.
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
    // Numbers and blanks hold no line break: the record is searched once, its texts only when
    // it has one.
    if (line && hasLineBreak(out))
        for (const FlatField* f : m_fields)
            if (f->kind == FlatKind::Text &&
                hasLineBreak(QByteArrayView(out).sliced(f->offset, f->width)))
                return fail(error, *f,
                            QStringLiteral("a text in a line file holds a line break or Ctrl-Z"));
    return true;
}

// Places are read in turn straight into `values`, so a failure leaves the earlier ones already
// replaced. Layout fields without a place keep what the caller put there.
bool FlatRecord::decode(QByteArrayView record, FlatCodec& codec, std::vector<FieldValue>& values,
                        FlatError& error) const
{
    needsOnePerField(values.size());
    QByteArray padded;
    record = padTo(record, padded);
    for (const FlatField* place : m_fields) {
        const FlatField& f = *place;
        if (f.kind == FlatKind::Text) {
            QString s;
            if (!decodeText(record, f, codec, s, error))
                return false;
            values[f.field] = std::move(s);
        } else {
            std::int64_t n = 0;
            if (!decodeNumber(record, f, n, error))
                return false;
            values[f.field] = n;
        }
    }
    return true;
}

// The result views either `record` or `padded`, so the one it views must outlive it. A longer
// record comes back whole, not cut.
QByteArrayView FlatRecord::padTo(QByteArrayView record, QByteArray& padded) const
{
    if (record.size() >= m_length)
        return record;
    padded.resize(m_length);
    std::memcpy(padded.data(), record.data(), static_cast<size_t>(record.size()));
    std::memset(padded.data() + record.size(), ' ', static_cast<size_t>(m_length - record.size()));
    return padded;
}

bool FlatRecord::decodeText(QByteArrayView record, const FlatField& f, FlatCodec& codec,
                            QString& out, FlatError& error) const
{
    if (codec.decode(record.sliced(f.offset, f.width), out))
        return true;
    return fail(error, f, QStringLiteral("the bytes are not %1 text").arg(codec.name()));
}

bool FlatRecord::decodeNumber(QByteArrayView record, const FlatField& f, std::int64_t& n,
                              FlatError& error) const
{
    const QByteArrayView bytes = record.sliced(f.offset, f.width);
    if (f.kind == FlatKind::Packed)
        return decodePacked(bytes, f, n, error);
    const bool amount = f.kind == FlatKind::Amount;
    // The lowest amount allows for the minus taking a position, matching what encode() can write.
    // A plain digits place has 0 as its lowest value.
    const NumberFormat format{f.decimals, amount ? -largestOf(f.width - 1) : 0, largestOf(f.width),
                              true};
    const ParsedNumber p = parseNumber(QLatin1StringView(bytes), format);
    if (!p.ok())
        return fail(error, f,
                    quoted(QString::fromLatin1(bytes)) + QStringLiteral(" is ") +
                        numberErrorText(p.error));
    n = p.value;
    return true;
}

bool FlatRecord::decodePacked(QByteArrayView bytes, const FlatField& f, std::int64_t& n,
                              FlatError& error) const
{
    n = 0;
    // Has to come before the digits: a blank is hexadecimal 20, whose low half is not one of the
    // signs, so a blank field, such as one in the padded end of a short record, would be refused
    // instead of read as 0.
    if (isBlank(bytes))
        return true;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const int nibbles = 2 * f.width;
    // Goes through the half-bytes from the left, high half before low, and stops before the last
    // one, the sign.
    for (int i = 0; i < nibbles - 1; ++i) {
        const unsigned d = (i % 2 == 0) ? b[i / 2] >> 4 : b[i / 2] & 0xF;
        if (d > 9)
            return fail(error, f, QStringLiteral("not a packed decimal"));
        // Tested before multiplying: up to 922337203685477579, ten times `n` plus 9 still fits 64
        // bits, so the next step cannot overflow.
        if (n > (INT64_MAX - 9) / 10)
            return fail(error, f, QStringLiteral("the packed decimal is out of range"));
        n = n * 10 + d;
    }
    const unsigned sign = b[f.width - 1] & 0xF;
    // F, the unsigned mark, is read as positive, though encode() writes only C and D.
    if (sign != 0xC && sign != 0xD && sign != 0xF)
        return fail(error, f, QStringLiteral("not a packed decimal"));
    if (sign == 0xD)
        n = -n;
    return true;
}

bool FlatRecord::toTexts(const FlatValues& values, QStringList& out, FlatError& error,
                         FlatCodec* codec) const
{
    out.clear();
    for (const FlatField* place : m_fields) {
        const FlatField& f = *place;
        if (f.kind == FlatKind::Text) {
            QStringView s = values.texts[f.field];
            if (!fitText(f, s, codec, codec != nullptr, nullptr, error))
                return false;
            out << s.toString();
            continue;
        }
        // A mistake in the layout, not in the data, so it throws rather than filling `error`.
        if (f.kind == FlatKind::Packed)
            throw std::logic_error("a packed field in a comma-separated file: " + f.name);
        const std::int64_t n = values.numbers[f.field];
        const bool amount = f.kind == FlatKind::Amount;
        if (!amount && n < 0)
            return fail(error, f, QStringLiteral("%1 is negative: the field has no sign").arg(n));
        const std::int64_t largest = largestOf(f.width);
        // The sign needs no position of its own here, so -99999 passes in width 5, though encode()
        // refuses it in a fixed record.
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
    needsOnePerField(values.size());
    if (texts.size() != textCount()) {
        // A wrong count concerns the whole line, so no field is named.
        error.field.clear();
        error.reason = QStringLiteral("%1 values, %2 expected").arg(texts.size()).arg(textCount());
        return false;
    }
    for (int i = 0; i < textCount(); ++i) {
        const FlatField& f = *m_fields[i];
        const QString& s = texts[i];
        if (f.kind == FlatKind::Text) {
            QStringView text = s;
            if (!fitText(f, text, nullptr, false, nullptr, error))
                return false;
            values[f.field] = text.size() == s.size() ? s : text.toString();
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
        // A short record gives what it has of the place: at offset 10 and width 8, a record of 14
        // bytes yields four, and the text is then filled with blanks to 8. One that ends before
        // the place yields blanks alone.
        const qsizetype end = std::min<qsizetype>(record.size(), f.offset + f.width);
        QString s;
        if (f.offset < end)
            codec.decode(record.sliced(f.offset, end - f.offset), s);
        return s.leftJustified(f.width, u' ');
    }
    return QString();
}

} // namespace qb
