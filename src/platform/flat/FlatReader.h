#pragma once

#include "platform/flat/FlatCodec.h"
#include "platform/flat/FlatError.h"
#include "platform/flat/FlatRecord.h"
#include "platform/flat/TextLines.h"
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
        if (!startRead())
            return false;
        if (!hasBytes())
            return readValues(layout, record);
        const FlatRecord& places = recordOf(layout.info());
        QByteArrayView bytes;
        // Everything that can fail is checked before the record is touched.
        if (!recordBytes(places, bytes) || !check(places, bytes))
            return false;
        for (int i : places.unplaced())
            layout.clear(record, i);
        for (const FlatField* f : places.places()) {
            if (f->kind != FlatKind::Text)
                (void)layout.set(record, f->field, m_numbers[f->field]); // checked to fit
            else if (m_plain) // in the record's own buffer
                FlatCodec::fromPlain(bytes.sliced(f->offset, f->width),
                                     layout.textMember(record, f->field));
            else
                copyText(QStringView(m_text).sliced(f->offset, f->width),
                         layout.textMember(record, f->field));
        }
        return true;
    }
    // The same with the values in layout order; only the placed fields are written.
    bool read(const TableInfo& table, std::vector<FieldValue>& values);

    const FlatError& error() const { return m_error; }
    bool failed() const { return m_failed; }
    // Of a text file that a Ctrl-Z ended before its last line, once next() has said so.
    virtual TextEndMark endMark() const { return {}; }

protected:
    FlatReader(FlatEncoding encoding, FlatError::Unit unit);

    // Fixed-record and line files give the bytes of a record; comma-separated ones its texts.
    virtual bool hasBytes() const { return true; }
    // The current record's bytes, padded to the layout's length; false for a malformed record.
    virtual bool recordBytes(const FlatRecord& record, QByteArrayView& bytes);
    QByteArray m_padded; // for recordBytes()

    // Checks the file's start (a fixed-record file's length); false with fileFails().
    virtual bool start(QIODevice& device);
    // Reads the next record; false at the end (or with fileFails()).
    virtual bool advance(QIODevice& device) = 0;
    virtual bool decode(const FlatRecord& record, std::vector<FieldValue>& values) = 0;

    // `line`: the line it could not read on from, in a text file.
    bool fileFails(const QString& reason, qint64 line = 0);
    bool recordFails(const QString& reason);
    bool fieldFails(const TableInfo& table, int field, const QString& reason);
    const FlatRecord& recordOf(const TableInfo& table);

    FlatCodec m_codec;
    FlatError m_error;

private:
    template <class R> bool readValues(const Layout<R>& layout, R& record)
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
    // Parses the numbers of a record's bytes and checks that they fit their fields; decodes it
    // whole when it is not plain.
    bool check(const FlatRecord& record, QByteArrayView bytes);
    bool decodeInto(const TableInfo& table, std::vector<FieldValue>& values);
    // `to` takes the characters of `from` in its own buffer, which the next record reuses.
    static void copyText(QStringView from, QString& to);
    // False (reported) when there is no current record.
    bool startRead();
    bool valueFails(const TableInfo& table, int field, const FieldValue& value, NumberError why);

    FlatError::Unit m_unit;
    std::unique_ptr<QFile> m_file;
    QIODevice* m_device = nullptr;
    qint64 m_number = 0;
    bool m_failed = false;
    std::vector<FieldValue> m_values;
    std::vector<std::int64_t> m_numbers; // of the record being read, by layout field
    QString m_text;                      // of a record that is not plain
    bool m_plain = true;
    std::vector<std::unique_ptr<FlatRecord>> m_records; // by layout, made on first use
};

} // namespace qb
