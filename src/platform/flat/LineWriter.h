#pragma once

#include "platform/flat/FlatWriter.h"

namespace qb {

// Writes one record a line, its fields in fixed columns, each line ended by CRLF (an ASCII file).
class LineWriter : public FlatWriter {
public:
    explicit LineWriter(FlatEncoding encoding = FlatEncoding::Windows1252);

protected:
    bool encode(const FlatRecord& record, const FlatValues& values, QByteArray& out) override;
};

} // namespace qb
