#pragma once

#include "platform/store/Dictionary.h"

#include <optional>
#include <vector>

namespace qb {

// The typed file of one record layout in one Dictionary: a record buffer, a position in key
// order, and the file-manager and relation-manager operations.
template <class R> class FileManager {
public:
    FileManager(Dictionary& d, QString label, const Layout<R>& layout)
        : m_d(d), m_label(std::move(label)), m_layout(layout)
    {
    }

    const QString& label() const { return m_label; }
    const Layout<R>& layout() const { return m_layout; }
    Dictionary& dictionary() { return m_d; }

    // The record buffer.
    R& rec() { return m_rec; }
    const R& rec() const { return m_rec; }

    // Relation-manager open and close: the file with its related files.
    bool open() { return m_d.open(m_label); }
    void close() { m_d.close(m_label); }
    // File-manager open and close of this file alone.
    bool useFile() { return m_d.openFile(m_label); }
    void closeFile() { m_d.closeFile(m_label); }

    // Clears the buffer and applies the file's initial values (R's member initialisers).
    void primeRecord()
    {
        m_rec = R{};
        m_rowid = 0;
    }
    void clearRecord()
    {
        m_layout.clear(m_rec);
        m_rowid = 0;
    }

    // Reads the first record whose key equals the buffer's key components. Not found clears the
    // buffer. fetch() reports a failure of the file; tryFetch() reports nothing.
    bool fetch(int key) { return fetchImpl(key, false); }
    bool tryFetch(int key) { return fetchImpl(key, true); }

    // Reads by id (the rowid, the auto-numbered key when the layout has one).
    std::optional<R> get(std::int64_t id)
    {
        const auto row = m_d.readRowid(m_label, id, true);
        if (!row)
            return std::nullopt;
        return record(*row);
    }

    // Adds the buffer; an auto-numbered key of 0 gets the next number, written back to the buffer.
    bool insert()
    {
        auto values = toValues(m_rec);
        const std::int64_t rowid = m_d.insert(m_label, values);
        if (rowid == 0)
            return false;
        fromValues(values, m_rec);
        remember(rowid, std::move(values));
        return true;
    }

    // Writes the buffer back to the record last read, unless another window changed it meanwhile.
    bool update()
    {
        if (m_rowid == 0) {
            m_d.report(Msg::UpdateError, m_label, QStringLiteral("No record was read"));
            return false;
        }
        auto values = toValues(m_rec);
        if (!m_d.update(m_label, m_rowid, m_original, values))
            return false;
        // Store what the file now holds (trimmed text) as the new original.
        if (auto row = m_d.readRowid(m_label, m_rowid, true)) {
            m_original = row->values;
            fromValues(row->values, m_rec);
        }
        return true;
    }

    // Writes `now` over `original`, the record as a form read it when it opened (its auto-numbered
    // field names the row): the fields that differ, each only while the file still holds its
    // original value, so another window's change of another field is kept.
    bool update(const R& original, const R& now)
    {
        const int id = m_layout.info().autoNumberField();
        const auto values = toValues(original);
        remember(id >= 0 ? std::get<std::int64_t>(values[id]) : 0, values);
        m_rec = now;
        return update();
    }

    // Moves a counter of record `id` where it is stored (n = n + delta), so that it can go in the
    // transaction of another file's save without writing this record back; refused (message 28)
    // when it would leave the field's range. The buffer is left as it is.
    template <class M> bool addToCounter(std::int64_t id, M R::*counter, std::int64_t delta)
    {
        static_assert(!std::is_same_v<M, QString>, "a counter is a number");
        return m_d.addToCounter(m_label, id, m_layout.fieldOf(counter), delta);
    }

    // The same, naming the counter by its field name.
    bool addToCounter(std::int64_t id, std::string_view field, std::int64_t delta)
    {
        return m_d.addToCounter(m_label, id, m_layout.info().fieldIndex(field), delta);
    }

    // File-manager delete of the record last read, without relation rules.
    bool deleteRecord()
    {
        if (m_rowid == 0)
            return false;
        if (!m_d.remove(m_label, m_rowid))
            return false;
        m_rowid = 0;
        return true;
    }

    // Relation-manager delete: the record last read with its cascading dependants, in one
    // transaction; with `confirm` message 11 is asked first.
    bool relationDelete(bool confirm = false)
    {
        if (m_rowid == 0)
            return false;
        if (confirm && m_d.sink().report(Msg::ConfirmDelete, MessageArgs{}) != Answer::Yes)
            return false;
        Row row{m_rowid, m_original};
        if (!m_d.removeCascade(m_label, row))
            return false;
        m_rowid = 0;
        return true;
    }

    // Positions before the first record of `key`; with `fixed` > 0 only the records whose first
    // `fixed` key components equal the buffer's are walked.
    void set(int key, int fixed = 0)
    {
        m_key = key;
        m_fixed = keyValues(key, m_rec, fixed);
        m_seek = Seek{};
        m_started = false;
        m_hasLast = false;
        m_pageRows.clear();
        m_pageAt = 0;
    }

    // Positions before the first record at or after the buffer's key values.
    void setFrom(int key, int fixed = 0)
    {
        set(key, fixed);
        const auto all = keyValues(key, m_rec, static_cast<int>(keyInfo(key).fields.size()));
        m_seek.mode = Seek::AtOrAfter;
        m_seek.values.assign(all.begin() + fixed, all.end());
        m_started = true;
    }

    // The next / previous record in the current key order into the buffer; false at the end.
    bool next() { return step(true); }
    bool previous() { return step(false); }

    // A page of records in key order, for lists.
    std::vector<R> page(const KeyRead& r)
    {
        std::vector<R> out;
        for (const Row& row : m_d.read(m_label, r))
            out.push_back(record(row));
        return out;
    }

    std::int64_t records() { return m_d.count(m_label); }

    // The buffer's key components, for seeks and ranges.
    std::vector<FieldValue> keyValues(int key, const R& r, int count) const
    {
        std::vector<FieldValue> v;
        const KeyInfo& k = keyInfo(key);
        for (int i = 0; i < count && i < static_cast<int>(k.fields.size()); ++i)
            v.push_back(m_layout.get(r, k.fields[i]));
        return v;
    }

    std::int64_t position() const { return m_rowid; }

    // The record of a row read by key (a browse's row), without reading it again.
    R record(const Row& row) const
    {
        R r;
        fromValues(row.values, r);
        return r;
    }

private:
    const KeyInfo& keyInfo(int key) const { return m_layout.info().keys.at(key); }

    std::vector<FieldValue> toValues(const R& r) const
    {
        std::vector<FieldValue> v;
        v.reserve(m_layout.fieldCount());
        for (int i = 0; i < m_layout.fieldCount(); ++i)
            v.push_back(m_layout.get(r, i));
        return v;
    }
    void fromValues(const std::vector<FieldValue>& v, R& r) const
    {
        for (int i = 0; i < m_layout.fieldCount(); ++i)
            if (!m_layout.set(r, i, v[i]))
                storedValueFails(r, i);
    }
    // A stored value that does not fit the layout (a file that another program changed): reported,
    // and the field read as blank or zero rather than as a wrong number.
    void storedValueFails(R& r, int i) const
    {
        const FieldInfo& f = m_layout.info().fields[i];
        (void)m_layout.set(r, i, f.isText() ? FieldValue(QString()) : FieldValue(std::int64_t{0}));
        m_d.report(Msg::RetrieveError, m_label,
                   QStringLiteral("The value of %1:%2 does not fit the field")
                       .arg(m_layout.info().prefix, QString::fromStdString(f.name)));
    }

    void remember(std::int64_t rowid, std::vector<FieldValue> values)
    {
        m_rowid = rowid;
        m_original = std::move(values);
    }

    bool fetchImpl(int key, bool quiet)
    {
        const KeyInfo& k = keyInfo(key);
        KeyRead r;
        r.key = key;
        r.fixed = keyValues(key, m_rec, static_cast<int>(k.fields.size()));
        r.limit = 1;
        const auto rows = m_d.read(m_label, r, quiet);
        if (rows.empty()) {
            clearRecord();
            return false;
        }
        fromValues(rows.front().values, m_rec);
        remember(rows.front().rowid, rows.front().values);
        return true;
    }

    bool step(bool forward)
    {
        if (m_pageAt >= m_pageRows.size() || m_forward != forward) {
            KeyRead r;
            r.key = m_key;
            r.fixed = m_fixed;
            r.limit = kPage;
            if (!m_started) {
                r.seek.mode = forward ? Seek::First : Seek::Last;
            } else if (m_seek.mode == Seek::AtOrAfter && m_pageRows.empty() && !m_hasLast) {
                r.seek = m_seek;
                if (!forward)
                    r.seek.mode = Seek::Before;
            } else {
                r.seek = m_lastSeek;
                r.seek.mode = forward ? Seek::After : Seek::Before;
            }
            m_pageRows = m_d.read(m_label, r);
            m_pageAt = 0;
            m_forward = forward;
            m_started = true;
            if (m_pageRows.empty())
                return false;
        }
        const Row& row = m_pageRows[m_pageAt++];
        fromValues(row.values, m_rec);
        remember(row.rowid, row.values);
        const KeyInfo& k = keyInfo(m_key);
        m_lastSeek = Seek{};
        for (size_t i = m_fixed.size(); i < k.fields.size(); ++i)
            m_lastSeek.values.push_back(row.values[k.fields[i]]);
        m_lastSeek.rowid = row.rowid;
        m_lastSeek.hasRowid = true;
        m_hasLast = true;
        return true;
    }

    static constexpr int kPage = 64;

    Dictionary& m_d;
    QString m_label;
    const Layout<R>& m_layout;
    R m_rec{};
    std::int64_t m_rowid = 0;
    std::vector<FieldValue> m_original;

    int m_key = 0;
    std::vector<FieldValue> m_fixed;
    Seek m_seek;
    Seek m_lastSeek;
    bool m_started = false;
    bool m_hasLast = false;
    bool m_forward = true;
    std::vector<Row> m_pageRows;
    size_t m_pageAt = 0;
};

} // namespace qb
