/*
 * Reads a file in which each line is one record: start() sets up the line source, advance()
 * fetches the next line, and decode() checks and pads it before FlatRecord takes it apart.
 */
#include "platform/flat/LineReader.h"

#include <stdexcept>

namespace qb {

LineReader::LineReader(FlatEncoding encoding) : FlatReader(encoding, FlatError::Line) {}

bool LineReader::start(QIODevice& device)
{
    m_lines.emplace(device);
    m_line = {};
    return true;
}

bool LineReader::advance(QIODevice&)
{
    if (m_lines->next(m_line))
        return true;
    m_line = {};
    // No error text means the plain end of the file.
    return m_lines->error().isEmpty() ? false : fileFails(m_lines->error());
}

bool LineReader::recordBytes(const FlatRecord& record, QByteArrayView& bytes)
{
    // A packed byte of digit 0 and sign D is 0D, a carriage return, which would break the line.
    if (record.hasPacked())
        throw std::logic_error("a packed field in a line file: " + record.table().table);
    if (m_line.size() > record.length()) {
        // A blank adds no bits, so `any` stays 0 when the excess is all blanks.
        unsigned any = 0;
        for (char c : m_line.sliced(record.length()))
            any |= static_cast<unsigned char>(c) ^ ' ';
        if (any)
            return recordFails(QStringLiteral("the line is %1 characters, the record %2")
                                   .arg(m_line.size())
                                   .arg(record.length()));
    }
    bytes = record.padTo(m_line, m_padded);
    return true;
}

bool LineReader::decode(const FlatRecord& record, std::vector<FieldValue>& values)
{
    QByteArrayView bytes;
    return recordBytes(record, bytes) && record.decode(bytes, m_codec, values, m_error);
}

} // namespace qb
