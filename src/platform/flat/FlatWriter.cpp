/*
 * Sends records through the subclass's encode() to a temporary file, or to memory when collecting.
 * open() or collect() comes first and resets the count and the error; a write then sets its record
 * number, encodes the values and passes the bytes on. A failure sets `m_failed`, after which
 * further writes, append() and commit() refuse and leave the first error standing. Only commit()
 * puts the file in place.
 */
#include "platform/flat/FlatWriter.h"

#include <QDir>

#include <utility>

namespace qb {

FlatWriter::FlatWriter(FlatEncoding encoding, FlatError::Unit unit)
    : m_codec(encoding), m_unit(unit)
{
    m_error.unit = unit;
}

FlatWriter::~FlatWriter() = default; // QSaveFile removes an uncommitted temporary file

bool FlatWriter::open(const QString& path)
{
    cancel();
    m_collecting = false;
    m_held.clear();
    m_failed = false;
    m_count = 0;
    m_error = FlatError{m_unit};
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        m_error.reason =
            QStringLiteral("%1 (%2)").arg(file->errorString(), QDir::toNativeSeparators(path));
        return false;
    }
    // Stored only once it is open, so that after a failure here later writes report a file that is
    // not open.
    m_file = std::move(file);
    return true;
}

void FlatWriter::collect()
{
    cancel();
    m_collecting = true;
    m_held.resize(0);
    m_failed = false;
    m_count = 0;
    m_error = FlatError{m_unit};
}

QByteArray FlatWriter::takeBytes()
{
    (void)flush(); // into m_held, which cannot fail
    return std::exchange(m_held, {});
}

bool FlatWriter::append(QByteArrayView bytes)
{
    if (!m_file && !m_collecting)
        return fails(QStringLiteral("the file is not open"));
    if (m_failed)
        return false;
    // Flushing first keeps the order: records held back must precede the added bytes. The added
    // records do not show in count().
    return flush() && writeBytes(bytes);
}

bool FlatWriter::startWrite()
{
    if (!m_file && !m_collecting)
        return fails(QStringLiteral("the file is not open"));
    if (m_failed)
        return false; // the error of the write that failed stays
    // The number is set before encoding, so after three records a failure names the fourth.
    m_error = FlatError{m_unit, m_count + 1};
    return true;
}

bool FlatWriter::write(const TableInfo& table, const std::vector<FieldValue>& values)
{
    if (!startWrite())
        return false;
    const FlatRecord& record = recordOf(table);
    FlatValues view;
    if (!record.view(values, view, m_error)) {
        m_failed = true;
        return false;
    }
    return writeValues(record, view);
}

bool FlatWriter::writeValues(const FlatRecord& record, const FlatValues& values)
{
    if (!encode(record, values, m_bytes)) {
        // Set directly, because fails() would clear the field named in the error.
        m_failed = true;
        return false;
    }
    if (!writeBytes(m_bytes))
        return false;
    ++m_count;
    return true;
}

bool FlatWriter::writeBytes(QByteArrayView bytes)
{
    if (m_collecting) {
        m_held.append(bytes);
        return true;
    }
    if (!m_file)
        return fails(QStringLiteral("the file is not open"));
    if (m_file->write(bytes.data(), bytes.size()) != bytes.size())
        return fails(QStringLiteral("the file cannot be written: %1").arg(m_file->errorString()));
    return true;
}

bool FlatWriter::writeBytesAt(qint64 pos, QByteArrayView bytes)
{
    if (!m_file)
        return fails(QStringLiteral("the file is not open"));
    const qint64 end = m_file->pos();
    // Only bytes already in the file may be replaced: with the end at 100, four bytes at 98 would
    // reach 102 and are refused.
    if (pos < 0 || pos + bytes.size() > end)
        return fails(QStringLiteral("no bytes were written at %1").arg(pos));
    if (!m_file->seek(pos) || !writeBytes(bytes))
        return fails(QStringLiteral("the file cannot be written: %1").arg(m_file->errorString()));
    if (!m_file->seek(end))
        return fails(QStringLiteral("the file cannot be written: %1").arg(m_file->errorString()));
    return true;
}

bool FlatWriter::fails(const QString& reason)
{
    m_failed = true;
    m_error.field.clear();
    m_error.reason = reason;
    return false;
}

bool FlatWriter::commit()
{
    if (!m_file)
        return fails(QStringLiteral("the file is not open"));
    if (m_failed || !flush()) {
        cancel();
        return false;
    }
    const bool done = m_file->commit();
    if (!done) {
        // A failure to finish concerns the whole file, so the error starts afresh without a record
        // number.
        m_error = FlatError{m_unit};
        m_error.reason =
            QStringLiteral("the file cannot be written: %1").arg(m_file->errorString());
    }
    m_file.reset();
    return done;
}

void FlatWriter::cancel()
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

const FlatRecord& FlatWriter::recordOf(const TableInfo& table)
{
    // Compared by address, so the table must outlive the writer. The records are held by pointer,
    // which keeps returned references valid as the list grows.
    for (const auto& r : m_records)
        if (&r->table() == &table)
            return *r;
    m_records.push_back(std::make_unique<FlatRecord>(table));
    return *m_records.back();
}

} // namespace qb
