/*
 * Takes one line at a time in advance(), converts and splits it into m_values, and leaves it to
 * decode() to make field values of them. A line that cannot be converted or split still counts as
 * read: its reason waits in m_splitError until decode() reports it.
 */
#include "platform/flat/CsvReader.h"

#include "platform/flat/CsvLine.h"

namespace qb {

CsvReader::CsvReader(FlatEncoding encoding) : FlatReader(encoding, FlatError::Line) {}

bool CsvReader::start(QIODevice& device)
{
    m_lines.emplace(device);
    m_values.clear();
    return true;
}

TextEndMark CsvReader::endMark() const
{
    return m_lines ? m_lines->endMark() : TextEndMark{};
}

bool CsvReader::advance(QIODevice&)
{
    m_values.clear();
    m_splitError.clear();
    QByteArrayView line;
    // No line and no error text is the plain end of the file.
    if (!m_lines->next(line))
        return m_lines->error().isEmpty() ? false
                                          : fileFails(m_lines->error(), m_lines->number() + 1);
    // On success the line may now view m_fromUtf8, in the reader's encoding, so the decoding below
    // serves both kinds of file.
    if (m_lines->isUtf8() && !m_codec.fromUtf8(line, m_fromUtf8, m_splitError))
        return true;
    QString text;
    if (!m_codec.decode(line, text)) {
        m_splitError = QStringLiteral("the line is not %1 text").arg(m_codec.name());
        return true;
    }
    if (auto split = parseCsvLine(text))
        m_values = std::move(*split);
    else
        m_splitError = QStringLiteral("a quote is not closed, or text follows a closing quote");
    return true;
}

bool CsvReader::decode(const FlatRecord& record, std::vector<FieldValue>& values)
{
    if (!m_splitError.isEmpty())
        return recordFails(m_splitError);
    return record.fromTexts(m_values, values, m_error);
}

} // namespace qb
