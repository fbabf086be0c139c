#include "platform/flat/FlatCodec.h"

namespace qb {

namespace {

const char* codecName(FlatEncoding e)
{
    return e == FlatEncoding::Latin1 ? "ISO-8859-1" : "windows-1252";
}

// Both encodings are ASCII below 0x80, so such text needs no table.
bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

FlatCodec::FlatCodec(FlatEncoding encoding)
    : m_encoding(encoding), m_encoder(codecName(encoding)), m_decoder(codecName(encoding))
{
}

QString FlatCodec::name() const
{
    return m_encoding == FlatEncoding::Latin1 ? QStringLiteral("ISO-8859-1")
                                              : QStringLiteral("Windows-1252");
}

// After an error: resetState() leaves the error of a converter by name standing (Qt 6.4).
void FlatCodec::renewEncoder()
{
    m_encoder = QStringEncoder(codecName(m_encoding));
}

bool FlatCodec::encode(QStringView text, QByteArray& out, qsizetype* bad)
{
    if (isAscii(text)) {
        const qsizetype at = out.size();
        out.resize(at + text.size());
        char* p = out.data() + at;
        for (QChar c : text)
            *p++ = static_cast<char>(c.unicode());
        return true;
    }
    if (!m_encoder.isValid()) {
        if (bad)
            *bad = 0;
        return false;
    }
    QByteArray bytes = m_encoder.encode(text);
    if (!m_encoder.hasError() && bytes.size() == text.size()) {
        out += bytes;
        return true;
    }
    renewEncoder();
    if (bad) {
        // Found again character by character: only on the way to an error message.
        *bad = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QByteArray one = m_encoder.encode(text.mid(i, n));
            const bool failed = m_encoder.hasError() || one.size() != 1;
            if (failed)
                renewEncoder();
            if (failed) {
                *bad = i;
                break;
            }
            i += n - 1;
        }
    }
    return false;
}

bool FlatCodec::decode(QByteArrayView bytes, QString& out)
{
    if (isAscii(bytes)) {
        out = QString::fromLatin1(bytes);
        return true;
    }
    if (!m_decoder.isValid())
        return false;
    out = m_decoder.decode(bytes);
    if (m_decoder.hasError() || out.size() != bytes.size()) {
        m_decoder = QStringDecoder(codecName(m_encoding));
        return false;
    }
    return true;
}

} // namespace qb
