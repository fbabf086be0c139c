#pragma once

#include "platform/flat/FlatReader.h"
#include "platform/flat/TextLines.h"

#include <QStringList>

#include <optional>

namespace qb {

// Reads a file of comma-separated values, one record a line (a BASIC file): the values in the
// order of the layout's field places, quoted or not; a quoted value may hold commas and doubled
// quotes. A line with another number of values is malformed. A UTF-8 file (one with the
// byte-order mark) is read as UTF-8, holding only characters of the reader's encoding.
class CsvReader : public FlatReader {
public:
    explicit CsvReader(FlatEncoding encoding = FlatEncoding::Windows1252);

    // The values of the current line; empty when it cannot be split.
    const QStringList& values() const { return m_values; }
    TextEndMark endMark() const override;

protected:
    bool hasBytes() const override { return false; }
    bool start(QIODevice& device) override;
    bool advance(QIODevice& device) override;
    bool decode(const FlatRecord& record, std::vector<FieldValue>& values) override;

private:
    std::optional<TextLines> m_lines;
    QStringList m_values;
    QString m_splitError;  // why the current line cannot be split
    QByteArray m_fromUtf8; // the line of a UTF-8 file in the reader's encoding
};

} // namespace qb
