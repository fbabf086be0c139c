/*
 * Splits a device's bytes into lines without loading the whole file. next() looks for a line feed
 * in the unread part of one buffer and calls fill() for another chunk until it finds one or the
 * device runs dry. The view it hands out points into that buffer, which the next fill() may shift
 * or reallocate. Once the text has ended or failed, further calls return false.
 */
#include "platform/flat/TextLines.h"

#include <QIODevice>

#include <cstring>

namespace qb {

namespace {

constexpr qsizetype kChunk = 1 << 16;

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

bool TextLines::next(QByteArrayView& line)
{
    if (m_ended)
        return false;
    qsizetype searched = m_start;
    const char* end = nullptr;
    while (true) {
        const char* from = m_buffer.constData() + searched;
        end = static_cast<const char*>(
            std::memchr(from, '\n', static_cast<size_t>(m_buffer.size() - searched)));
        if (end || m_eof)
            break;
        // Stops a line without an end from growing the buffer on and on: at most one chunk is read
        // past the limit.
        if (m_buffer.size() - m_start > kMaxLine) {
            m_error =
                QStringLiteral("line %1 is longer than %2 bytes").arg(m_number + 1).arg(kMaxLine);
            m_ended = true;
            return false;
        }
        const qsizetype offset = searched - m_start;
        const qsizetype unread = m_buffer.size() - m_start;
        if (!fill() && !m_eof)
            return false;
        // Skips the bytes already searched, counted from m_start because fill() may have moved
        // them: with 100 unread bytes and no line feed, the search goes on at m_start + 100.
        searched = m_start + (unread > offset ? unread : offset);
    }
    const qsizetype lineStart = m_start;
    qsizetype lineEnd = end ? end - m_buffer.constData() : m_buffer.size();
    // Steps over the line feed. "A\nB" gives "A", then "B" with no end, while "A\n" gives just
    // "A".
    m_start = end ? lineEnd + 1 : lineEnd;
    if (!end && lineEnd == lineStart) {
        m_ended = true; // the text ended with its last line's end
        return false;
    }
    // Needed besides the check in the loop, since the chunk that brought the line feed may also
    // have taken the line past the limit.
    if (lineEnd - lineStart > kMaxLine) {
        m_error = QStringLiteral("line %1 is longer than %2 bytes").arg(m_number + 1).arg(kMaxLine);
        m_ended = true;
        return false;
    }
    QByteArrayView view(m_buffer.constData() + lineStart, lineEnd - lineStart);
    const qsizetype ctrlZ = view.indexOf('\x1a');
    if (ctrlZ >= 0) {
        m_ended = true;
        view = view.first(ctrlZ);
    }
    if (view.endsWith('\r'))
        view.chop(1);
    // A Ctrl-Z alone on its line adds no empty record; after text, as in "AB" and Ctrl-Z, "AB" is
    // still returned and the next call ends.
    if (ctrlZ >= 0 && view.isEmpty())
        return false;
    ++m_number;
    line = view;
    return true;
}

} // namespace qb
