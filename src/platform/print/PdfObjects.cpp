/*
 * Numbers the objects of a PDF file, sends them to the device through a buffer and ends the file
 * with the table of their offsets. An object's offset is noted as its first byte is buffered, and
 * finish() refuses the file if a reserved number was never written. Failure is sticky: the first
 * reason is kept and flush() writes nothing more.
 */
#include "platform/print/PdfObjects.h"

#include <QIODevice>

#include <zlib.h>

#include <cstdio>

namespace qb::print {
namespace {

constexpr qsizetype kFlushAt = 1 << 16;

} // namespace

PdfObjects::PdfObjects(QIODevice& out) : m_out(out)
{
    // The binary comment tells transfer programs the file is not text.
    put(QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
}

// Numbers start at 1, as the format keeps 0 for the head of the free list. The new size of the
// table is therefore the number, and its slot is number - 1.
int PdfObjects::reserve()
{
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void PdfObjects::begin(int number)
{
    // Taken before the put() below, which moves the position and may flush the buffer.
    m_offsets[std::size_t(number - 1)] = m_offset + m_buffer.size();
    put(QByteArray::number(number) + " 0 obj\n");
}

void PdfObjects::write(int number, const QByteArray& body)
{
    begin(number);
    put(body);
    put(QByteArrayLiteral("\nendobj\n"));
}

int PdfObjects::add(const QByteArray& body)
{
    const int number = reserve();
    write(number, body);
    return number;
}

void PdfObjects::writeStream(int number, const QByteArray& dictionary, const QByteArray& data)
{
    const std::optional<QByteArray> compressed = deflate(data);
    if (!compressed) {
        fail(QStringLiteral("out of memory compressing a page"));
        return;
    }
    writeCompressed(number, dictionary, *compressed);
}

int PdfObjects::addStream(const QByteArray& dictionary, const QByteArray& data)
{
    const int number = reserve();
    writeStream(number, dictionary, data);
    return number;
}

void PdfObjects::writeCompressed(int number, const QByteArray& dictionary,
                                 const QByteArray& compressed)
{
    begin(number);
    // /Length counts the compressed bytes alone, not the line break before "endstream".
    put("<<" + dictionary + " /Filter /FlateDecode /Length " +
        QByteArray::number(compressed.size()) + " >>\nstream\n");
    put(compressed);
    put(QByteArrayLiteral("\nendstream\nendobj\n"));
}

std::optional<QByteArray> PdfObjects::deflate(const QByteArray& data)
{
    // compressBound() is the worst case, so the output cannot run out of room. compress2() then
    // sets `size` to the bytes used, and the rest is cut off.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    // The fastest level: a page's operators compress nearly as well, in a third of the time.
    const int result = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                                 reinterpret_cast<const Bytef*>(data.constData()),
                                 uLong(data.size()), Z_BEST_SPEED);
    if (result != Z_OK)
        return std::nullopt;
    out.truncate(qsizetype(size));
    return out;
}

bool PdfObjects::finish(int root, int info)
{
    // Noted before the table is buffered: startxref must give the table's first byte.
    const qint64 xref = m_offset + m_buffer.size();
    // One more than the objects held, for entry 0, which is written here.
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size() + 1)) +
                       "\n0000000000 65535 f \n";
    char entry[40];
    for (qint64 offset : m_offsets) {
        if (offset < 0) {
            fail(QStringLiteral("an object of the PDF file was never written"));
            return false;
        }
        // The format fixes an entry at 20 bytes, line end included: offset 1234 gives "0000001234
        // 00000 n " and a newline.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        table.append(entry, 20);
        if (table.size() > kFlushAt) {
            put(table);
            table.clear();
        }
    }
    table += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size() + 1)) +
             " /Root " + QByteArray::number(root) + " 0 R /Info " + QByteArray::number(info) +
             " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    put(table);
    flush();
    return !m_failed;
}

void PdfObjects::fail(const QString& reason)
{
    if (m_failed)
        return;
    m_failed = true;
    m_error = reason;
}

void PdfObjects::put(const QByteArray& bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() > kFlushAt)
        flush();
}

void PdfObjects::flush()
{
    if (m_failed || m_buffer.isEmpty())
        return;
    if (m_out.write(m_buffer) != m_buffer.size())
        fail(m_out.errorString());
    // Moves on as the buffer is emptied, so m_offset + m_buffer.size() stays the position of the
    // next byte.
    m_offset += m_buffer.size();
    m_buffer.clear();
}

} // namespace qb::print
