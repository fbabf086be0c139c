#pragma once

#include "platform/store/Dictionary.h"

#include <functional>
#include <optional>
#include <vector>

namespace qb {

// One page of rows of a file in the order of one key, moved by keyed reads ("first row after
// this one"), never by counting: a page costs the same whatever the file's size.
class KeyPager {
public:
    using Reader = std::function<std::vector<Row>(const KeyRead&)>;

    KeyPager(Reader reader, const TableInfo& table);

    // The key and the leading key components held equal (a range).
    void setKey(int key, std::vector<FieldValue> fixed = {});
    // Further conditions every read of the list must meet (a filter).
    void setWhere(std::vector<SqlCondition> where) { m_where = std::move(where); }
    const std::vector<SqlCondition>& where() const { return m_where; }
    // Every row of the list in key order, a page at a time, for work on all listed rows. The
    // callback returns false to stop.
    void forEach(const std::function<bool(const Row&)>& visit, int pageRows = 500) const;
    // The first row after (or before) `from` that meets `test`, read a page at a time.
    std::optional<Row> find(const Row& from, bool forward,
                            const std::function<bool(const Row&)>& test) const;
    int key() const { return m_key; }
    void setPageSize(int rows);
    int pageSize() const { return m_pageSize; }

    void first();
    void last();
    void pageDown();
    void pageUp();
    // Moves the current row; reads one more row at the page's edge. False at the file's edge.
    bool down();
    bool up();
    // The page starting at the first row at or after the values (the key components after the
    // fixed ones; fewer may be given). At the end of the range: the last page.
    void locate(const std::vector<FieldValue>& values);
    // The page starting at this row, with it current.
    void positionOn(const Row& row);
    // Reads the page again from its first row, keeping the current row when it still exists.
    void reload();

    const std::vector<Row>& rows() const { return m_rows; }
    int current() const { return m_current; }
    void setCurrent(int row);
    const Row* currentRow() const;
    bool empty() const { return m_rows.empty(); }
    // Where the page stands, for a scroll bar: at the start, in the middle or at the end.
    bool atStart() const { return m_atStart; }
    bool atEnd() const { return m_atEnd; }

private:
    std::vector<Row> read(Seek::Mode mode, const Row* from, int limit) const;
    Seek seekFrom(const Row& row, Seek::Mode mode) const;
    bool hasBefore(const Row& row) const;
    bool hasAfter(const Row& row) const;
    // Makes the page's row with this rowid current; false when the page does not hold it.
    bool select(std::int64_t rowid);
    void updateEdges();

    Reader m_reader;
    const TableInfo& m_table;
    int m_key = 0;
    std::vector<FieldValue> m_fixed;
    std::vector<SqlCondition> m_where;
    int m_pageSize = 12;
    std::vector<Row> m_rows;
    int m_current = -1;
    bool m_atStart = true;
    bool m_atEnd = true;
};

} // namespace qb
