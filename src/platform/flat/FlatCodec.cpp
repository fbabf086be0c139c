#include "platform/flat/FlatCodec.h"

#include <cstdint>
#include <cstring>

namespace qb {

namespace {

const char* codecName(FlatEncoding e)
{
    return e == FlatEncoding::Latin1 ? "ISO-8859-1" : "windows-1252";
}

// Below 0x80 both encodings are ASCII, and from 0xA0 to 0xFF both are Latin-1: such a character
// is the byte of its own number. Between them, Windows-1252 has its own table.
constexpr unsigned kPlainLimit = 0x100;

bool plainIn1252(unsigned c)
{
    return c < 0x80 || (c >= 0xA0 && c < kPlainLimit);
}

// Copies plain text as bytes, eight at a time so that the compiler can vectorise the copy; false
// (with some bytes written) when a character is not plain in `e`.
bool copyPlain(QStringView text, char* __restrict out, FlatEncoding e)
{
    const char16_t* __restrict in = text.utf16();
    const qsizetype n = text.size();
    unsigned any = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k) {
            any |= in[i + k];
            out[i + k] = static_cast<char>(in[i + k]);
        }
    for (; i < n; ++i) {
        any |= in[i];
        out[i] = static_cast<char>(in[i]);
    }
    if (any < 0x80)
        return true;
    if (any >= kPlainLimit)
        return false;
    if (e == FlatEncoding::Latin1)
        return true;
    for (qsizetype k = 0; k < n; ++k)
        if (!plainIn1252(in[k]))
            return false;
    return true;
}

} // namespace

FlatCodec::FlatCodec(FlatEncoding encoding) : m_encoding(encoding)
{
    m_encoder.emplace(codecName(encoding));
    m_decoder.emplace(codecName(encoding));
    renewUtf8();
}

QString FlatCodec::name() const
{
    return m_encoding == FlatEncoding::Latin1 ? QStringLiteral("ISO-8859-1")
                                              : QStringLiteral("Windows-1252");
}

// After an error: resetState() leaves the error of a converter by name standing, and one
// move-assigned over it reports no error again (Qt 6.4): each is made anew in place.
void FlatCodec::renewEncoder()
{
    m_encoder.emplace(codecName(m_encoding));
}

void FlatCodec::renewUtf8()
{
    m_utf8.emplace(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
}

bool FlatCodec::isPlain(QByteArrayView bytes) const
{
    if (m_encoding == FlatEncoding::Latin1)
        return true;
    // No byte from 0x80 to 0x9F, eight at a time: every record read is checked.
    const char* p = bytes.data();
    qsizetype n = bytes.size();
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        const std::uint64_t top3 = (word & 0xE0E0E0E0E0E0E0E0ULL) ^ kHighs; // 0 where 0x80..0x9F
        if ((top3 - kOnes) & ~top3 & kHighs)
            return false;
    }
    for (; n > 0; ++p, --n)
        if ((static_cast<unsigned char>(*p) & 0xE0) == 0x80)
            return false;
    return true;
}

void FlatCodec::fromPlain(QByteArrayView bytes, QString& out)
{
    if (out.size() != bytes.size()) // a field of a record read before has its width already
        out.resize(bytes.size());
    char16_t* __restrict d = reinterpret_cast<char16_t*>(out.data());
    const auto* __restrict b = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) // eight at a time, as above
        for (int k = 0; k < 8; ++k)
            d[i + k] = b[i + k];
    for (; i < n; ++i)
        d[i] = b[i];
}

bool FlatCodec::encode(QStringView text, char* out, qsizetype* bad)
{
    if (copyPlain(text, out, m_encoding))
        return true;
    if (m_encoder->isValid()) {
        const QByteArray bytes = m_encoder->encode(text);
        if (!m_encoder->hasError() && bytes.size() == text.size()) {
            std::memcpy(out, bytes.constData(), static_cast<size_t>(bytes.size()));
            return true;
        }
        renewEncoder();
    }
    if (bad)
        *bad = firstUnencodable(text);
    return false;
}

bool FlatCodec::encode(QStringView text, QByteArray& out, qsizetype* bad)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    if (encode(text, out.data() + at, bad))
        return true;
    out.resize(at);
    return false;
}

// Found again character by character: only on the way to an error message.
qsizetype FlatCodec::firstUnencodable(QStringView text)
{
    if (!m_encoder->isValid())
        return 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray one = m_encoder->encode(text.mid(i, n));
        if (m_encoder->hasError() || one.size() != 1) {
            renewEncoder();
            return i;
        }
        i += n - 1;
    }
    return 0;
}

bool FlatCodec::fromUtf8(QByteArrayView& bytes, QByteArray& buffer, QString& why)
{
    unsigned any = 0;
    for (char c : bytes)
        any |= static_cast<unsigned char>(c);
    if (any < 0x80)
        return true;
    m_utf8Text = m_utf8->decode(bytes);
    if (m_utf8->hasError()) {
        renewUtf8();
        why = QStringLiteral("the line is not UTF-8 text");
        return false;
    }
    buffer.clear();
    qsizetype bad = 0;
    if (!encode(m_utf8Text, buffer, &bad)) {
        const qsizetype n = m_utf8Text[bad].isHighSurrogate() ? 2 : 1;
        why = QStringLiteral("\"%1\" is not a character of %2").arg(m_utf8Text.mid(bad, n), name());
        return false;
    }
    bytes = buffer;
    return true;
}

bool FlatCodec::decode(QByteArrayView bytes, QString& out)
{
    if (isPlain(bytes)) {
        fromPlain(bytes, out);
        return true;
    }
    if (!m_decoder->isValid())
        return false;
    out.resize(m_decoder->requiredSpace(bytes.size()));
    const QChar* end = m_decoder->appendToBuffer(out.data(), bytes);
    out.resize(end - out.constData());
    if (m_decoder->hasError() || out.size() != bytes.size()) {
        m_decoder.emplace(codecName(m_encoding));
        return false;
    }
    return true;
}

} // namespace qb
