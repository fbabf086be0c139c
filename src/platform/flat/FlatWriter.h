#pragma once

#include "platform/flat/FlatCodec.h"
#include "platform/flat/FlatError.h"
#include "platform/flat/FlatRecord.h"
#include "platform/store/Layout.h"

#include <QSaveFile>

#include <memory>
#include <vector>

namespace qb {

// What the writers of fixed-record, line and comma-separated files share. The records go to a
// temporary file in the file's folder, renamed into place by commit() only when every write
// succeeded; a failed write, cancel() or the destructor without commit() discards it, so the
// previous file stays as it was and no partial one is left.
class FlatWriter {
public:
    virtual ~FlatWriter();
    FlatWriter(const FlatWriter&) = delete;
    FlatWriter& operator=(const FlatWriter&) = delete;

    // False when the temporary file cannot be made (error() says why).
    bool open(const QString& path);

    // Adds one record. False when it cannot be written: error() names the record and field
    // (a character the encoding lacks, a value too wide) or the record in hand when the disk
    // refused it, and commit() will refuse.
    template <class R> bool write(const Layout<R>& layout, const R& record)
    {
        if (!start(m_count + 1))
            return false;
        const FlatRecord& places = recordOf(layout.info());
        m_flat.texts.resize(layout.fieldCount());
        m_flat.numbers.resize(layout.fieldCount());
        for (const FlatField* f : places.places()) {
            if (f->kind == FlatKind::Text)
                m_flat.texts[f->field] = layout.textMember(record, f->field);
            else
                m_flat.numbers[f->field] = std::get<std::int64_t>(layout.get(record, f->field));
        }
        return writeValues(places, m_flat);
    }
    // The same with the values in layout order, as Layout::get gives them.
    bool write(const TableInfo& table, const std::vector<FieldValue>& values);

    // From now on keeps what is written in memory, without a file, starting afresh: a part of a
    // file made on another thread, which takeBytes() hands to the file's own writer's append().
    void collect();
    QByteArray takeBytes();
    // Bytes made by a collecting writer of the same kind, added as they stand. Many records: a
    // failure names none.
    bool append(QByteArrayView bytes);

    // Renames the complete file into place. False when a write failed or the file could not be
    // finished (no record named: what was held back was being written): then the previous file
    // is untouched.
    bool commit();
    // Discards what was written.
    void cancel();

    qint64 count() const { return m_count; }
    const FlatError& error() const { return m_error; }

protected:
    FlatWriter(FlatEncoding encoding, FlatError::Unit unit);

    // The bytes of one record, its end included; false with error().
    virtual bool encode(const FlatRecord& record, const FlatValues& values, QByteArray& out) = 0;
    // False (reported) when the file is not open or a write failed before; else error() names
    // record `number` (0: none) should the next write fail.
    bool start(qint64 number);
    bool writeBytes(QByteArrayView bytes);
    // The bytes written so far (or held, when collecting).
    qint64 written() const;
    // Writes out what the writer holds back for larger writes; before a commit or take.
    virtual bool flush() { return true; }
    // Writes over bytes already written, at `pos`, and goes on at the end.
    bool writeBytesAt(qint64 pos, QByteArrayView bytes);
    bool fails(const QString& reason);

    FlatCodec m_codec;
    FlatError m_error;

private:
    // Makes a call that writes the file; when it fails, says why (from errno at the failure) and
    // in which folder.
    template <class Call> bool bySystem(Call call);
    bool writeValues(const FlatRecord& record, const FlatValues& values);
    const FlatRecord& recordOf(const TableInfo& table);

    FlatError::Unit m_unit;
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    bool m_failed = false;
    qint64 m_count = 0;
    bool m_collecting = false;
    QByteArray m_held; // what a collecting writer wrote
    QByteArray m_bytes;
    FlatValues m_flat;
    std::vector<std::unique_ptr<FlatRecord>> m_records; // by layout, made on first use
};

} // namespace qb
