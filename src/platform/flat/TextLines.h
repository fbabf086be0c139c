#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace qb {

// Where a Ctrl-Z ended a text before its last line: the line that holds it, and how many lines
// with something on them follow it unread. `line` is 0 when nothing but blanks followed.
struct TextEndMark {
    qint64 line = 0;
    qint64 linesAfter = 0;
};

// The lines of a text file, as bytes: lines end in CRLF, LF or CR alone, the last one may have
// no end, and a Ctrl-Z ends the text (as DOS programs wrote it). A file that begins with the UTF-8
// byte-order mark is UTF-8; the mark is not part of its first line.
class TextLines {
public:
    // Lines longer than this are an error of the file, so that a file without line ends is
    // never read into memory whole.
    static constexpr qsizetype kMaxLine = 1 << 20;

    explicit TextLines(QIODevice& device) : m_device(device) {}

    // The next line without its end, valid until the next call. False at the end of the text,
    // or when the file cannot be read on: error() then says why of line number() + 1.
    bool next(QByteArrayView& line);
    // Of the line last read, from 1.
    qint64 number() const { return m_number; }
    const QString& error() const { return m_error; }
    // Known once the first line was asked for.
    bool isUtf8() const { return m_utf8; }
    const TextEndMark& endMark() const { return m_mark; }

private:
    bool fill();
    bool startText();
    // The next line as it stands, up to its end; false at the end of the file or on an error.
    bool nextRaw(QByteArrayView& line);
    // Counts the lines after a Ctrl-Z that hold something, `rest` being what followed it on its
    // own line.
    void countAfterMark(QByteArrayView rest, qint64 line);

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_start = 0;  // of the unread bytes
    bool m_eof = false;     // nothing more to read from the device
    bool m_ended = false;   // the text ended (Ctrl-Z, a failure, or its end)
    bool m_started = false; // the byte-order mark was looked for
    bool m_utf8 = false;
    qint64 m_number = 0;
    QString m_error;
    TextEndMark m_mark;
    QByteArray m_lastLine; // the line that a Ctrl-Z ended
};

} // namespace qb
