/*
 * Holds one page of rows and an index into it, and moves by asking the reader for rows next to one
 * it already holds. Each read combines the key, the fixed components and the filter, and the page
 * is stored in key order whichever way it was read. After a new page, updateEdges() bounds the
 * index and probes for rows outside the page. Changing the key, filter or page size reads nothing:
 * the old page stays until the next load, such as first().
 */
#include "platform/ui/KeyPager.h"

#include <algorithm>

namespace qb {

// The table is held by reference and must outlive the pager.
KeyPager::KeyPager(Reader reader, const TableInfo& table)
    : m_reader(std::move(reader)), m_table(table)
{
}

void KeyPager::setKey(int key, std::vector<FieldValue> fixed)
{
    m_key = key;
    m_fixed = std::move(fixed);
}

void KeyPager::setPageSize(int rows)
{
    m_pageSize = std::max(rows, 1);
}

// Describes a row's place in the key without the fixed components. With a key of three fields and
// one fixed, the loop starts at 1 and takes the second and third fields. The rowid tells rows with
// equal key values apart.
Seek KeyPager::seekFrom(const Row& row, Seek::Mode mode) const
{
    Seek s;
    s.mode = mode;
    const KeyInfo& k = m_table.keys.at(m_key);
    for (size_t i = m_fixed.size(); i < k.fields.size(); ++i)
        s.values.push_back(row.values[k.fields[i]]);
    s.rowid = row.rowid;
    s.hasRowid = true;
    return s;
}

std::vector<Row> KeyPager::read(Seek::Mode mode, const Row* from, int limit) const
{
    KeyRead r;
    r.key = m_key;
    r.fixed = m_fixed;
    r.limit = limit;
    r.where = m_where;
    if (from)
        r.seek = seekFrom(*from, mode);
    else
        r.seek.mode = mode;
    std::vector<Row> rows = m_reader(r);
    // Backward reads arrive nearest row first: before row 10 with limit 3 come 9, 8, 7, turned
    // here into 7, 8, 9.
    if (!r.seek.forward())
        std::reverse(rows.begin(), rows.end());
    return rows;
}

bool KeyPager::hasBefore(const Row& row) const
{
    return !read(Seek::Before, &row, 1).empty();
}

bool KeyPager::hasAfter(const Row& row) const
{
    return !read(Seek::After, &row, 1).empty();
}

// Costs up to two one-row reads. An empty page counts as both start and end, and has -1 as its
// current index.
void KeyPager::updateEdges()
{
    m_atStart = m_rows.empty() || !hasBefore(m_rows.front());
    m_atEnd = m_rows.empty() || !hasAfter(m_rows.back());
    if (m_rows.empty())
        m_current = -1;
    else
        m_current = std::clamp(m_current, 0, static_cast<int>(m_rows.size()) - 1);
}

void KeyPager::first()
{
    m_rows = read(Seek::First, nullptr, m_pageSize);
    m_current = 0;
    updateEdges();
}

void KeyPager::last()
{
    m_rows = read(Seek::Last, nullptr, m_pageSize);
    // An empty result gives -1 here, which updateEdges() keeps.
    m_current = static_cast<int>(m_rows.size()) - 1;
    updateEdges();
}

void KeyPager::pageDown()
{
    if (m_rows.empty())
        return first();
    std::vector<Row> next = read(Seek::After, &m_rows.back(), m_pageSize);
    // With a page size of 12 and 5 rows left, the last 12 rows are shown, not a page of 5.
    if (static_cast<int>(next.size()) < m_pageSize) {
        // Past the end: the last full page, with the last row current.
        last();
        return;
    }
    // The current index is left alone, so the highlight keeps its place on the page.
    m_rows = std::move(next);
    updateEdges();
}

void KeyPager::pageUp()
{
    if (m_rows.empty())
        return first();
    std::vector<Row> prior = read(Seek::Before, &m_rows.front(), m_pageSize);
    // Too few rows before the page means the start is near: first() fills a whole page and makes
    // its first row current.
    if (static_cast<int>(prior.size()) < m_pageSize) {
        first();
        return;
    }
    m_rows = std::move(prior);
    updateEdges();
}

bool KeyPager::down()
{
    if (m_rows.empty())
        return false;
    if (m_current + 1 < static_cast<int>(m_rows.size())) {
        ++m_current;
        return true;
    }
    std::vector<Row> next = read(Seek::After, &m_rows.back(), 1);
    if (next.empty())
        return false;
    // A full page slides by one row; a short one grows until it is full.
    if (static_cast<int>(m_rows.size()) >= m_pageSize)
        m_rows.erase(m_rows.begin());
    m_rows.push_back(std::move(next.front()));
    m_current = static_cast<int>(m_rows.size()) - 1;
    updateEdges();
    return true;
}

bool KeyPager::up()
{
    if (m_rows.empty())
        return false;
    if (m_current > 0) {
        --m_current;
        return true;
    }
    std::vector<Row> prior = read(Seek::Before, &m_rows.front(), 1);
    if (prior.empty())
        return false;
    // The mirror of down(): the row leaves at the bottom, and only when the page is full.
    if (static_cast<int>(m_rows.size()) >= m_pageSize)
        m_rows.pop_back();
    m_rows.insert(m_rows.begin(), std::move(prior.front()));
    m_current = 0;
    updateEdges();
    return true;
}

void KeyPager::locate(const std::vector<FieldValue>& values)
{
    KeyRead r;
    r.key = m_key;
    r.fixed = m_fixed;
    r.limit = m_pageSize;
    r.where = m_where;
    r.seek.mode = Seek::AtOrAfter;
    r.seek.values = values;
    std::vector<Row> rows = m_reader(r);
    if (rows.empty()) {
        last();
        return;
    }
    // For example, if 3 rows of a long list are at or after the values and the page size is 12,
    // last() loads 12 rows and select() moves the current index from 11 to 9.
    if (static_cast<int>(rows.size()) < m_pageSize) {
        // Near the end: fill the page from before, keeping the located row current.
        const std::int64_t located = rows.front().rowid;
        last();
        select(located);
        return;
    }
    m_rows = std::move(rows);
    m_current = 0;
    updateEdges();
}

// Unlike locate(), this seeks with the row's rowid too, so it can tell the row from others with
// the same key values. If the row is gone, a full page starts at the one that follows it; a short
// page leaves the last row current.
void KeyPager::positionOn(const Row& row)
{
    KeyRead r;
    r.key = m_key;
    r.fixed = m_fixed;
    r.limit = m_pageSize;
    r.where = m_where;
    r.seek = seekFrom(row, Seek::AtOrAfter);
    std::vector<Row> rows = m_reader(r);
    if (static_cast<int>(rows.size()) < m_pageSize) {
        last();
        select(row.rowid);
        return;
    }
    m_rows = std::move(rows);
    m_current = 0;
    updateEdges();
}

void KeyPager::reload()
{
    if (m_rows.empty())
        return first();
    // A copy, because currentRow() points into the page that is about to be replaced.
    const std::optional<Row> current =
        currentRow() ? std::optional<Row>(*currentRow()) : std::nullopt;
    const int currentIndex = m_current;
    std::vector<Row> rows = read(Seek::AtOrAfter, &m_rows.front(), m_pageSize);
    if (static_cast<int>(rows.size()) < m_pageSize) {
        last();
    } else {
        m_rows = std::move(rows);
        m_current = currentIndex;
    }
    // The current row, or the one that took its place when it went.
    if (current && !select(current->rowid)) {
        // One read finds what now follows the lost row in key order. If nothing follows, or the
        // page does not hold it, the index set above stands, within the bounds of updateEdges().
        const std::vector<Row> next = read(Seek::AtOrAfter, &*current, 1);
        if (!next.empty())
            select(next.front().rowid);
    }
    updateEdges();
}

// Reads pages of its own and leaves the displayed page and current row alone. Unless the callback
// stops it, it ends with a read that finds nothing.
void KeyPager::forEach(const std::function<bool(const Row&)>& visit, int pageRows) const
{
    std::vector<Row> page = read(Seek::First, nullptr, pageRows);
    while (!page.empty()) {
        for (const Row& r : page)
            if (!visit(r))
                return;
        const Row last = page.back();
        page = read(Seek::After, &last, pageRows);
    }
}

std::optional<Row> KeyPager::find(const Row& from, bool forward,
                                  const std::function<bool(const Row&)>& test) const
{
    Row at = from;
    while (true) {
        std::vector<Row> page = read(forward ? Seek::After : Seek::Before, &at, 100);
        if (page.empty())
            return std::nullopt;
        if (!forward)
            std::reverse(page.begin(), page.end()); // nearest first
        for (const Row& r : page)
            if (test(r))
                return r;
        // After the reversal above, the back is the farthest row in either direction, so the next
        // read continues where this one ended.
        at = page.back();
    }
}

bool KeyPager::select(std::int64_t rowid)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].rowid == rowid) {
            m_current = static_cast<int>(i);
            return true;
        }
    return false;
}

void KeyPager::setCurrent(int row)
{
    if (!m_rows.empty())
        m_current = std::clamp(row, 0, static_cast<int>(m_rows.size()) - 1);
}

// The pointer leads into the page and is good only until the page changes; nullptr when there is
// no current row.
const Row* KeyPager::currentRow() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_rows.size()))
        return nullptr;
    return &m_rows[m_current];
}

} // namespace qb
