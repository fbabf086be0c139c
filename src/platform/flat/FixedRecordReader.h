#pragma once

#include "platform/flat/FlatReader.h"

namespace qb {

// Reads a file of fixed-length records one after another, with no separators (a DOS file). The
// records may be of several layouts of that length, told apart by text() of their first bytes.
// A file that is not a whole number of records (a trailing Ctrl-Z aside) is refused. A layout
// longer than the records reads their bytes as if padded with blanks.
class FixedRecordReader : public FlatReader {
public:
    FixedRecordReader(int recordLength, FlatEncoding encoding);

    int recordLength() const { return m_length; }
    // The bytes of the current record.
    QByteArrayView bytes() const { return m_record; }
    // Text of the current record: "905" for text(0, 3).
    QString text(int offset, int width);

protected:
    bool start(QIODevice& device) override;
    bool advance(QIODevice& device) override;
    bool recordBytes(const FlatRecord& record, QByteArrayView& bytes) override;
    bool decode(const FlatRecord& record, std::vector<FieldValue>& values) override;

private:
    int m_length;
    QByteArray m_record;
};

} // namespace qb
