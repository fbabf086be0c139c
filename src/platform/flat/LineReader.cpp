/*
 * Supplies FlatReader with the records of a text file, one a line. advance() fetches a line
 * through TextLines, and recordBytes() fits it to the layout's length before its columns are
 * decoded.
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

TextEndMark LineReader::endMark() const
{
    return m_lines ? m_lines->endMark() : TextEndMark{};
}

bool LineReader::advance(QIODevice&)
{
    // A conversion failure is held here until recordBytes() reports it, so the line still counts
    // as a record and next() can pass it.
    m_lineError.clear();
    if (m_lines->next(m_line)) {
        // One byte a character, as the columns are counted; a line that cannot be is malformed.
        if (m_lines->isUtf8() && !m_codec.fromUtf8(m_line, m_fromUtf8, m_lineError))
            return true;
        return true;
    }
    m_line = {};
    // No error means the plain end of the text; otherwise the failure names the line after the
    // last one read.
    return m_lines->error().isEmpty() ? false : fileFails(m_lines->error(), m_lines->number() + 1);
}

bool LineReader::recordBytes(const FlatRecord& record, QByteArrayView& bytes)
{
    if (record.hasPacked())
        throw std::logic_error("a packed field in a line file: " + record.table().table);
    if (!m_lineError.isEmpty())
        return recordFails(m_lineError);
    if (m_line.size() > record.length()) {
        unsigned any = 0;
        // Stays zero only if the surplus is all blanks: for a record of 10, a line of 12 passes
        // when its last two characters are spaces.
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
