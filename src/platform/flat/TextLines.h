#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace qb {

// The lines of a text file, as bytes: lines end in CRLF or LF, the last one may have no end, and
// a Ctrl-Z ends the text (as DOS programs wrote it).
class TextLines {
public:
    // Lines longer than this are an error of the file, so that a file without line ends is
    // never read into memory whole.
    static constexpr qsizetype kMaxLine = 1 << 20;

    explicit TextLines(QIODevice& device) : m_device(device) {}

    // The next line without its end, valid until the next call. False at the end of the text,
    // or when the file cannot be read on (error() says why).
    bool next(QByteArrayView& line);
    // Of the line last read, from 1.
    qint64 number() const { return m_number; }
    const QString& error() const { return m_error; }

private:
    bool fill();

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_start = 0; // of the unread bytes
    bool m_eof = false;    // nothing more to read from the device
    bool m_ended = false;  // the text ended (Ctrl-Z, a failure, or its end)
    qint64 m_number = 0;
    QString m_error;
};

} // namespace qb
