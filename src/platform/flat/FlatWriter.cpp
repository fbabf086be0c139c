/*
 * Encodes records and sends their bytes either to a QSaveFile or, after collect(), to a buffer in
 * memory. Adding a record or a block begins with start(), which sets the record number for errors,
 * and ends in writeBytes(). A failed write is sticky: m_failed makes start() refuse further work,
 * commit() included, and leaves the error in place until open() or collect() begins afresh.
 */
#include "platform/flat/FlatWriter.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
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
    // An unfinished earlier file is discarded first, so nothing of it can be committed later.
    cancel();
    m_collecting = false;
    m_held.clear();
    m_failed = false;
    m_count = 0;
    m_error = FlatError{m_unit};
    m_path = path;
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        m_error.reason =
            QStringLiteral("%1 (%2)").arg(file->errorString(), QDir::toNativeSeparators(path));
        return false;
    }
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
    // Leaves an empty buffer with the writer still collecting, so another part can follow; m_count
    // runs on.
    return std::exchange(m_held, {});
}

bool FlatWriter::append(QByteArrayView bytes)
{
    // flush() comes first so that records this writer held back precede the block. The records in
    // the block are not added to m_count.
    return start(0) && flush() && writeBytes(bytes);
}

bool FlatWriter::start(qint64 number)
{
    if (m_failed)
        return false; // the error of the write that failed stays
    if (!m_file && !m_collecting)
        return fails(QStringLiteral("the file is not open"));
    m_error = FlatError{m_unit, number};
    return true;
}

qint64 FlatWriter::written() const
{
    if (m_collecting)
        return m_held.size();
    return m_file ? m_file->pos() : 0;
}

bool FlatWriter::write(const TableInfo& table, const std::vector<FieldValue>& values)
{
    // m_count moves only when a write succeeds, so after 4 records an error here names record 5.
    if (!start(m_count + 1))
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
    // Nothing of a record that fails to encode reaches the file, yet the writer is marked as
    // failed, so a file lacking that record cannot be committed.
    if (!encode(record, values, m_bytes)) {
        m_failed = true;
        return false;
    }
    if (!writeBytes(m_bytes))
        return false;
    ++m_count;
    return true;
}

template <class Call> bool FlatWriter::bySystem(Call call)
{
    // Cleared so that a code left by an earlier call is not taken for the reason when this one
    // fails without setting errno.
    errno = 0;
    if (call())
        return true;
    const int error = errno; // before anything else can change it
    const QString folder = QFileInfo(m_path).absolutePath();
    return fails(QStringLiteral("the file cannot be written in %1: %2")
                     .arg(QDir::toNativeSeparators(folder),
                          writeFailure(error, folder, m_file->errorString())));
}

bool FlatWriter::writeBytes(QByteArrayView bytes)
{
    if (m_collecting) {
        m_held.append(bytes);
        return true;
    }
    if (!m_file)
        return fails(QStringLiteral("the file is not open"));
    // A write that takes only part of the bytes counts as a failure too.
    return bySystem([&] { return m_file->write(bytes.data(), bytes.size()) == bytes.size(); });
}

bool FlatWriter::writeBytesAt(qint64 pos, QByteArrayView bytes)
{
    if (!m_file)
        return fails(QStringLiteral("the file is not open"));
    const qint64 end = m_file->pos();
    // With 100 bytes written, 4 bytes at 96 are accepted and at 97 refused: this overwrites but
    // never extends the file.
    if (pos < 0 || pos + bytes.size() > end)
        return fails(QStringLiteral("no bytes were written at %1").arg(pos));
    // What is held back goes out first, which names no record: the seek would write it.
    const qint64 number = std::exchange(m_error.number, 0);
    if (!bySystem([&] { return m_file->flush(); }))
        return false;
    m_error.number = number;
    // Without the return to `end`, the next record would overwrite what follows the replaced
    // bytes.
    return bySystem([&] { return m_file->seek(pos); }) && writeBytes(bytes) &&
           bySystem([&] { return m_file->seek(end); });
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
    if (!start(0)) // a failed write or commit keeps its error
        return false;
    if (!m_file)
        return fails(QStringLiteral("the file is not open"));
    if (!flush()) {
        cancel();
        return false;
    }
    // Qt's buffer is written out here, not inside QSaveFile::commit(), which renames the file
    // into place even when that last write fails.
    if (!bySystem([this] { return m_file->flush(); })) {
        cancel();
        return false;
    }
    const bool done = bySystem([this] { return m_file->commit(); });
    // Released whether or not the rename worked, so writing again needs a new open().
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
    for (const auto& r : m_records)
        if (&r->table() == &table)
            return *r;
    m_records.push_back(std::make_unique<FlatRecord>(table));
    return *m_records.back();
}

} // namespace qb
