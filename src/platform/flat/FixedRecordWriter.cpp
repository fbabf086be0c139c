/*
 * Writes records that all have m_length bytes, so a record's place in the file follows from its
 * index alone. encode() builds one from a layout, while the other two methods take finished bytes
 * and refuse another size.
 */
#include "platform/flat/FixedRecordWriter.h"

#include <stdexcept>

namespace qb {

FixedRecordWriter::FixedRecordWriter(int recordLength, FlatEncoding encoding)
    : FlatWriter(encoding, FlatError::Record), m_length(recordLength)
{
    // The length is also a divisor in writeRecord, so zero must not get through.
    if (recordLength <= 0)
        throw std::logic_error("a fixed-record file needs a record length");
}

bool FixedRecordWriter::encode(const FlatRecord& record, const FlatValues& values, QByteArray& out)
{
    if (record.length() > m_length)
        throw std::logic_error("the layout " + record.table().table +
                               " is longer than the file's records");
    if (!record.encode(values, m_codec, out, m_error))
        return false;
    // A layout of 100 bytes in records of 128 gets 28 blanks.
    out.append(m_length - out.size(), ' ');
    return true;
}

bool FixedRecordWriter::writeRecord(QByteArrayView record)
{
    // Numbers count from 1: after 256 bytes in records of 128, this is record 3.
    if (!start(written() / m_length + 1))
        return false;
    if (record.size() != m_length)
        return fails(
            QStringLiteral("a record of %1 bytes, not %2").arg(record.size()).arg(m_length));
    return writeBytes(record);
}

bool FixedRecordWriter::rewriteRecord(qint64 index, QByteArrayView record)
{
    if (!start(index + 1))
        return false;
    if (record.size() != m_length)
        return fails(
            QStringLiteral("a record of %1 bytes, not %2").arg(record.size()).arg(m_length));
    return writeBytesAt(index * m_length, record);
}

} // namespace qb
