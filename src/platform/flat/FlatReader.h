#pragma once

#include "platform/flat/FlatCodec.h"
#include "platform/flat/FlatError.h"
#include "platform/flat/FlatRecord.h"
#include "platform/store/Layout.h"

#include <QFile>

#include <memory>
#include <vector>

class QIODevice;

namespace qb {

// What the readers of fixed-record, line and comma-separated files share: open, step through
// the records in file order, decode the current one by a layout. A malformed record is
// reported with its number and field and can be skipped; it is never stored half-read.
class FlatReader {
public:
    virtual ~FlatReader();
    FlatReader(const FlatReader&) = delete;
    FlatReader& operator=(const FlatReader&) = delete;

    // False when the file cannot be opened, or is not a file of this kind (error() says why).
    bool open(const QString& path);
    // Reads from a device that the caller keeps open (a buffer in tests and fuzzing).
    bool open(QIODevice& device);

    // Advances to the next record. False at the end of the file, or when the file cannot be
    // read on: then failed() is true and error() says why.
    bool next();
    // Of the current record or line, from 1.
    qint64 number() const { return m_number; }

    // Reads the current record by `layout`. False for a malformed record: error() names the
    // record and field, `record` is unchanged, and next() goes on with the record after it.
    template <class R> bool read(const Layout<R>& layout, R& record)
    {
        const TableInfo& t = layout.info();
        m_values.clear();
        for (const FieldInfo& f : t.fields)
            m_values.push_back(f.isText() ? FieldValue(QString()) : FieldValue(std::int64_t{0}));
        if (!decodeInto(t, m_values))
            return false;
        R r{};
        for (int i = 0; i < layout.fieldCount(); ++i) {
            NumberError why = NumberError::None;
            if (!layout.set(r, i, m_values[i], &why))
                return valueFails(t, i, m_values[i], why);
        }
        record = std::move(r);
        return true;
    }
    // The same with the values in layout order; only the placed fields are written.
    bool read(const TableInfo& table, std::vector<FieldValue>& values);

    const FlatError& error() const { return m_error; }
    bool failed() const { return m_failed; }

protected:
    FlatReader(FlatEncoding encoding, FlatError::Unit unit);

    // Checks the file's start (a fixed-record file's length); false with fileFails().
    virtual bool start(QIODevice& device);
    // Reads the next record; false at the end (or with fileFails()).
    virtual bool advance(QIODevice& device) = 0;
    virtual bool decode(const FlatRecord& record, std::vector<FieldValue>& values) = 0;

    bool fileFails(const QString& reason);
    bool recordFails(const QString& reason);
    bool fieldFails(const TableInfo& table, int field, const QString& reason);
    const FlatRecord& recordOf(const TableInfo& table);

    FlatCodec m_codec;
    FlatError m_error;

private:
    bool decodeInto(const TableInfo& table, std::vector<FieldValue>& values);
    bool valueFails(const TableInfo& table, int field, const FieldValue& value, NumberError why);

    FlatError::Unit m_unit;
    std::unique_ptr<QFile> m_file;
    QIODevice* m_device = nullptr;
    qint64 m_number = 0;
    bool m_failed = false;
    std::vector<FieldValue> m_values;
    std::vector<std::unique_ptr<FlatRecord>> m_records; // by layout, made on first use
};

} // namespace qb
