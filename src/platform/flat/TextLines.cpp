#include "platform/flat/TextLines.h"

#include <QIODevice>

namespace qb {

namespace {

constexpr qsizetype kChunk = 1 << 16;

// The first CR or LF in [from, to), or `to`.
const char* lineEndIn(const char* from, const char* to)
{
    for (; from < to; ++from)
        if (*from == '\n' || *from == '\r')
            break;
    return from;
}

// Nothing on it: what DOS programs padded their files with after the Ctrl-Z counts as nothing.
bool isEmptyText(QByteArrayView bytes)
{
    for (char c : bytes)
        if (c != ' ' && c != '\t' && c != '\x1a' && c != '\0')
            return false;
    return true;
}

} // namespace

bool TextLines::fill()
{
    // Keep the unread bytes at the front, then read a chunk after them.
    if (m_start > 0) {
        // Dropping the lines already handed out keeps the buffer from growing with the file;
        // m_start must go back to 0 with it.
        m_buffer.remove(0, m_start);
        m_start = 0;
    }
    const qsizetype had = m_buffer.size();
    m_buffer.resize(had + kChunk);
    const qint64 n = m_device.read(m_buffer.data() + had, kChunk);
    // Cuts the buffer back to the bytes that really came; on an error (n below 0) just the earlier
    // unread bytes stay.
    m_buffer.resize(had + (n > 0 ? n : 0));
    if (n < 0) {
        m_error = QStringLiteral("the file cannot be read: %1").arg(m_device.errorString());
        m_ended = true;
        return false;
    }
    if (n == 0)
        m_eof = true;
    return n > 0;
}

bool TextLines::startText()
{
    m_started = true;
    while (m_buffer.size() - m_start < 3 && !m_eof)
        if (!fill() && !m_eof)
            return false;
    if (QByteArrayView(m_buffer).sliced(m_start).startsWith("\xEF\xBB\xBF")) {
        m_utf8 = true;
        m_start += 3;
    }
    return true;
}

bool TextLines::nextRaw(QByteArrayView& line)
{
    qsizetype searched = m_start;
    qsizetype end = -1;
    qsizetype endLength = 0;
    while (true) {
        const char* base = m_buffer.constData();
        const qsizetype at = lineEndIn(base + searched, base + m_buffer.size()) - base;
        if (at < m_buffer.size()) {
            // A CR last in the buffer may be the first half of a CRLF: read on to see.
            if (base[at] == '\n' || at + 1 < m_buffer.size() || m_eof) {
                end = at;
                endLength =
                    base[at] == '\r' && at + 1 < m_buffer.size() && base[at + 1] == '\n' ? 2 : 1;
                break;
            }
        } else if (m_eof) {
            break;
        }
        if (m_buffer.size() - m_start > kMaxLine) {
            m_error = QStringLiteral("the line is longer than %1 bytes").arg(kMaxLine);
            m_ended = true;
            return false;
        }
        const qsizetype offset = at - m_start;
        if (!fill() && !m_eof)
            return false;
        searched = m_start + offset;
    }
    const qsizetype lineStart = m_start;
    const qsizetype lineEnd = end >= 0 ? end : m_buffer.size();
    m_start = end >= 0 ? end + endLength : lineEnd;
    if (end < 0 && lineEnd == lineStart) {
        m_ended = true; // the text ended with its last line's end
        return false;
    }
    if (lineEnd - lineStart > kMaxLine) {
        m_error = QStringLiteral("the line is longer than %1 bytes").arg(kMaxLine);
        m_ended = true;
        return false;
    }
    line = QByteArrayView(m_buffer.constData() + lineStart, lineEnd - lineStart);
    return true;
}

void TextLines::countAfterMark(QByteArrayView rest, qint64 line)
{
    qint64 after = isEmptyText(rest) ? 0 : 1;
    QByteArrayView more;
    while (nextRaw(more))
        if (!isEmptyText(more))
            ++after;
    // What follows the end of the text is not read: a fault in it is not one of the text.
    m_error.clear();
    m_ended = true;
    if (after > 0)
        m_mark = TextEndMark{line, after};
}

bool TextLines::next(QByteArrayView& line)
{
    if (m_ended)
        return false;
    if (!m_started && !startText())
        return false;
    QByteArrayView view;
    if (!nextRaw(view))
        return false;
    const qsizetype ctrlZ = view.indexOf('\x1a');
    if (ctrlZ >= 0) {
        // Kept apart: counting the lines after the mark reads on into the buffer.
        m_lastLine = view.first(ctrlZ).toByteArray();
        countAfterMark(view.sliced(ctrlZ + 1), m_number + 1);
        if (m_lastLine.isEmpty())
            return false;
        view = m_lastLine;
    }
    ++m_number;
    line = view;
    return true;
}

} // namespace qb
