#pragma once

#include "platform/flat/FlatReader.h"
#include "platform/flat/TextLines.h"

#include <optional>

namespace qb {

// Reads a file of one record a line (an ASCII file), its fields in fixed columns. A line shorter
// than the record reads as if padded with blanks; one longer than it is malformed unless the
// rest is blank. A UTF-8 file (one with the byte-order mark) has its columns in characters.
class LineReader : public FlatReader {
public:
    explicit LineReader(FlatEncoding encoding = FlatEncoding::Windows1252);

    // The bytes of the current line, without its end.
    QByteArrayView bytes() const { return m_line; }
    TextEndMark endMark() const override;

protected:
    bool start(QIODevice& device) override;
    bool advance(QIODevice& device) override;
    bool recordBytes(const FlatRecord& record, QByteArrayView& bytes) override;
    bool decode(const FlatRecord& record, std::vector<FieldValue>& values) override;

private:
    std::optional<TextLines> m_lines;
    QByteArrayView m_line;
    QByteArray m_fromUtf8; // the line of a UTF-8 file in the reader's encoding
    QString m_lineError;   // why the line cannot be read
};

} // namespace qb
