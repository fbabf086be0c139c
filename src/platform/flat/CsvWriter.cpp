/*
 * Turns one record into a comma-separated line: the values become texts, a parallel list says
 * which of them are quoted, and the joined line is encoded and ended.
 */
#include "platform/flat/CsvWriter.h"

#include "platform/flat/CsvLine.h"

namespace qb {

CsvWriter::CsvWriter(FlatEncoding encoding) : FlatWriter(encoding, FlatError::Line) {}

bool CsvWriter::encode(const FlatRecord& record, const FlatValues& values, QByteArray& out)
{
    if (!record.toTexts(values, m_texts, m_error, &m_codec))
        return false;
    m_quoted.clear();
    for (const FlatField& f : record.table().flat)
        if (f.field >= 0)
            m_quoted << (f.kind == FlatKind::Text);
    out.resize(0); // keeps its buffer
    if (!m_codec.encode(joinCsvLine(m_texts, m_quoted), out))
        return fails(QStringLiteral("the line cannot be written in %1").arg(m_codec.name()));
    out.append("\r\n", 2);
    return true;
}

} // namespace qb
