/*
 * Encodes one record as a text line: the base class holds the codec and error that encode() uses,
 * and CRLF is added after the fields.
 */
#include "platform/flat/LineWriter.h"

#include <stdexcept>

namespace qb {

LineWriter::LineWriter(FlatEncoding encoding) : FlatWriter(encoding, FlatError::Line) {}

bool LineWriter::encode(const FlatRecord& record, const FlatValues& values, QByteArray& out)
{
    // Checked before anything is encoded, so the throw leaves out as it was.
    if (record.hasPacked())
        throw std::logic_error("a packed field in a line file: " + record.table().table);
    if (!record.encode(values, m_codec, out, m_error, true))
        return false;
    // Reached only when the record encoded, so a failed record gets no line end.
    out.append("\r\n", 2);
    return true;
}

} // namespace qb
