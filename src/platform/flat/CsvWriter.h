#pragma once

#include "platform/flat/FlatWriter.h"

#include <QList>
#include <QStringList>

namespace qb {

// Writes comma-separated values, one record a line ended by CRLF (a BASIC file): text in
// quotes with its quotes doubled, numbers as they are, amounts with their point.
class CsvWriter : public FlatWriter {
public:
    explicit CsvWriter(FlatEncoding encoding = FlatEncoding::Windows1252);

protected:
    bool encode(const FlatRecord& record, const FlatValues& values, QByteArray& out) override;

private:
    QStringList m_texts;
    QList<bool> m_quoted;
};

} // namespace qb
