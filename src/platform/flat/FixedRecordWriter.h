#pragma once

#include "platform/flat/FlatWriter.h"

namespace qb {

// Writes fixed-length records one after another, with no separators (a DOS file). A layout
// shorter than the records is padded with blanks.
class FixedRecordWriter : public FlatWriter {
public:
    FixedRecordWriter(int recordLength, FlatEncoding encoding);

    int recordLength() const { return m_length; }
    // Adds a record made elsewhere (the first bytes of a longer one); it must be of the length.
    bool writeRecord(QByteArrayView record);
    // Writes a record over record `index` (from 0) already written: a header whose counts are
    // known only at the end.
    bool rewriteRecord(qint64 index, QByteArrayView record);

protected:
    bool encode(const FlatRecord& record, const FlatValues& values, QByteArray& out) override;

private:
    int m_length;
};

} // namespace qb
