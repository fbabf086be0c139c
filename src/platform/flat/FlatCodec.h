#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace qb {

// The single-byte encodings of the files that other programs and the agencies read.
enum class FlatEncoding {
    Windows1252, // outside firms' import files, the federal files
    Latin1,      // ISO-8859-1: the Quebec files
};

// Text to and from one encoding. A character that the encoding cannot hold is an error, never
// written raw or replaced. Not shared between threads: each reader and writer has its own.
class FlatCodec {
public:
    explicit FlatCodec(FlatEncoding encoding);

    FlatEncoding encoding() const { return m_encoding; }
    // "Windows-1252", "ISO-8859-1": for messages.
    QString name() const;

    // Writes the bytes of `text` to `out`, one a character. False when a character is not in
    // the encoding: `bad` (when given) is then the position of the first such character.
    bool encode(QStringView text, char* out, qsizetype* bad = nullptr);
    // ... appended to `out`, which is unchanged on failure.
    bool encode(QStringView text, QByteArray& out, qsizetype* bad = nullptr);
    // `out` takes the text of `bytes`, in its own buffer when it can. Every byte of these
    // encodings is a character: false only when the decoder says otherwise.
    bool decode(QByteArrayView bytes, QString& out);

    // `bytes`, UTF-8, become the same text in this encoding: left as they are when they are all
    // ASCII, else written into `buffer`, which they then view. False, with `why`, when they are
    // not UTF-8 or hold a character this encoding cannot.
    bool fromUtf8(QByteArrayView& bytes, QByteArray& buffer, QString& why);

    // True when every byte is the character of its own number in this encoding (all of
    // ISO-8859-1; all of Windows-1252 but 0x80 to 0x9F), so that it needs no table.
    bool isPlain(QByteArrayView bytes) const;
    // `out` takes the text of plain bytes, in its own buffer when it can.
    static void fromPlain(QByteArrayView bytes, QString& out);

private:
    void renewEncoder();
    void renewUtf8();
    qsizetype firstUnencodable(QStringView text);

    FlatEncoding m_encoding;
    std::optional<QStringEncoder> m_encoder;
    std::optional<QStringDecoder> m_decoder;
    std::optional<QStringDecoder> m_utf8;
    QString m_utf8Text;
};

} // namespace qb
