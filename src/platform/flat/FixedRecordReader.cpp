/*
 * Steps through a file in blocks of one fixed length. start() checks the length of the whole file
 * when the device knows it, then each advance() fills m_record, which text(), recordBytes() and
 * decode() all work on, so their results belong to the current record only.
 */
#include "platform/flat/FixedRecordReader.h"

#include <QIODevice>

#include <stdexcept>

namespace qb {

FixedRecordReader::FixedRecordReader(int recordLength, FlatEncoding encoding)
    : FlatReader(encoding, FlatError::Record), m_length(recordLength)
{
    if (recordLength <= 0)
        throw std::logic_error("a fixed-record file needs a record length");
}

QString FixedRecordReader::text(int offset, int width)
{
    QString s;
    // A range outside the record gives an empty string: text(8, 3) of a 10-byte record would end
    // at 11.
    if (offset >= 0 && width > 0 && offset + width <= m_record.size())
        m_codec.decode(QByteArrayView(m_record).sliced(offset, width), s);
    return s;
}

bool FixedRecordReader::start(QIODevice& device)
{
    if (device.isSequential())
        return true; // checked record by record instead
    const qint64 size = device.size();
    const qint64 rest = size % m_length;
    if (rest == 0)
        return true;
    if (rest == 1) {
        // DOS copies often end in Ctrl-Z.
        char last = 0;
        // With 100-byte records, a file of 201 bytes passes only if its last byte is Ctrl-Z. The
        // seek back to 0 is needed because advance() reads from wherever the device stands.
        if (device.seek(size - 1) && device.getChar(&last) && device.seek(0) && last == '\x1a')
            return true;
        device.seek(0);
    }
    return fileFails(QStringLiteral("the file is %1 bytes, not a whole number of %2-byte records")
                         .arg(size)
                         .arg(m_length));
}

bool FixedRecordReader::advance(QIODevice& device)
{
    m_record.resize(m_length);
    qint64 got = 0;
    // read() may give fewer bytes than asked for, so it is repeated until the record is full or
    // nothing more comes.
    while (got < m_length) {
        const qint64 n = device.read(m_record.data() + got, m_length - got);
        if (n < 0)
            return fileFails(
                QStringLiteral("the file cannot be read: %1").arg(device.errorString()));
        if (n == 0)
            break;
        got += n;
    }
    if (got == m_length)
        return true;
    if (got == 0 || (got == 1 && m_record[0] == '\x1a')) {
        m_record.clear();
        return false;
    }
    // number() still counts the last whole record, hence the + 1.
    return fileFails(QStringLiteral("the file ends inside record %1: %2 of %3 bytes")
                         .arg(number() + 1)
                         .arg(got)
                         .arg(m_length));
}

bool FixedRecordReader::recordBytes(const FlatRecord& record, QByteArrayView& bytes)
{
    bytes = record.padTo(m_record, m_padded);
    return true;
}

bool FixedRecordReader::decode(const FlatRecord& record, std::vector<FieldValue>& values)
{
    return record.decode(m_record, m_codec, values, m_error);
}

} // namespace qb
