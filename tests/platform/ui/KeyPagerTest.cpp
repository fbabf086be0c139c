// The list pager on an in-memory file whose reads follow the store's keyed reads.
#include "platform/ui/KeyPager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qb {
namespace {

// A file of one text field, NAME, in the order of the key (NAME, rowid): equal names are kept
// apart by their rowid, as the store's reads do.
class FakeFile {
public:
    FakeFile()
    {
        m_table.table = "Fake";
        m_table.fields = {FieldInfo{"NAME", FieldType::String, 10}};
        // The key's {0} is the index of NAME in the fields above, and Duplicates lets several rows
        // share a name.
        m_table.keys = {KeyInfo{"KeyName", {0}, Duplicates, QString()}};
    }
    void add(const char* name, std::int64_t rowid)
    {
        m_rows.push_back(Row{rowid, {QString::fromLatin1(name)}});
        // Sorting again after each add lets callers add rows in any order. The pair compares the
        // name first and the rowid only between equal names, so B5 added before B2 still ends up
        // behind it.
        std::sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) {
            return std::pair(std::get<QString>(a.values[0]), a.rowid) <
                   std::pair(std::get<QString>(b.values[0]), b.rowid);
        });
    }
    void remove(std::int64_t rowid)
    {
        std::erase_if(m_rows, [rowid](const Row& r) { return r.rowid == rowid; });
    }
    const TableInfo& table() const { return m_table; }
    KeyPager::Reader reader()
    {
        // The reader holds a pointer to this file, not a copy of its rows. The file must therefore
        // outlive the pager, and a row removed later is gone from the next read.
        return [this](const KeyRead& r) { return read(r); };
    }

private:
    // The row against the seek position: <0 before it, 0 at it, >0 after it.
    static int compare(const Row& row, const Seek& seek)
    {
        // A seek without values puts each row at the position, so the result is 0.
        if (!seek.values.empty()) {
            const int c =
                std::get<QString>(row.values[0]).compare(std::get<QString>(seek.values[0]));
            if (c != 0)
                return c;
            // Without a rowid, equal names all count as being at the position: AtOrAfter "B"
            // starts with B2, while After "B" skips B2, B3 and B5. With rowid 3, After starts at
            // B5.
            if (seek.hasRowid)
                return row.rowid < seek.rowid ? -1 : row.rowid > seek.rowid ? 1 : 0;
        }
        return 0;
    }
    std::vector<Row> read(const KeyRead& r) const
    {
        // This file does not apply fixed values or conditions, so a read that carries either fails
        // the test instead of quietly returning too many rows.
        EXPECT_TRUE(r.fixed.empty());
        EXPECT_TRUE(r.where.empty());
        const Seek& s = r.seek;
        const auto wanted = [&s](const Row& row) {
            const int c = compare(row, s);
            switch (s.mode) {
            case Seek::First:
            case Seek::Last:
                return true;
            case Seek::AtOrAfter:
                return c >= 0;
            case Seek::After:
                return c > 0;
            case Seek::AtOrBefore:
                return c <= 0;
            case Seek::Before:
                return c < 0;
            }
            return false;
        };
        std::vector<Row> out;
        const auto take = [&](const Row& row) {
            // Rows arrive in reading order, so the limit keeps those nearest the seek position.
            // Before D6 with a limit of 3 gives C4, B5, B3, in that order.
            if (static_cast<int>(out.size()) < r.limit && wanted(row))
                out.push_back(row);
        };
        // Forward reads in key order, backward ones nearest first.
        if (s.forward())
            std::for_each(m_rows.begin(), m_rows.end(), take);
        else
            std::for_each(m_rows.rbegin(), m_rows.rend(), take);
        return out;
    }

    TableInfo m_table;
    std::vector<Row> m_rows;
};

std::string label(const Row& r)
{
    return std::get<QString>(r.values[0]).toStdString() + std::to_string(r.rowid);
}

std::string page(const KeyPager& p)
{
    std::string s;
    // Joins the labels with single spaces and none at the ends, so a page compares with text such
    // as "A1 B2 B3".
    for (const Row& r : p.rows())
        s += (s.empty() ? "" : " ") + label(r);
    return s;
}

class Pager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Key order: A1 B2 B3 B5 C4 D6 D7 E8.
        for (const auto& [name, id] : std::vector<std::pair<const char*, int>>{
                 {"B", 5}, {"A", 1}, {"D", 7}, {"B", 2}, {"C", 4}, {"E", 8}, {"B", 3}, {"D", 6}})
            file.add(name, id);
    }
    Row row(const char* name, std::int64_t rowid) const
    {
        return Row{rowid, {QString::fromLatin1(name)}};
    }
    FakeFile file;
};

TEST_F(Pager, MovesByKeyedReadsAndStopsAtTheEdges)
{
    using Step = std::function<void(KeyPager&)>;
    const Step first = [](KeyPager& p) { p.first(); };
    const Step last = [](KeyPager& p) { p.last(); };
    const Step pageDown = [](KeyPager& p) { p.pageDown(); };
    const Step pageUp = [](KeyPager& p) { p.pageUp(); };
    const Step down = [](KeyPager& p) { p.down(); };
    const Step up = [](KeyPager& p) { p.up(); };
    const auto locate = [](const char* v) {
        return Step([v](KeyPager& p) { p.locate({QString::fromLatin1(v)}); });
    };
    const auto positionOn = [this](const char* name, std::int64_t id) {
        // The row is built now and kept by value in the step, because the step runs only later, in
        // the loop over the cases.
        return Step([r = row(name, id)](KeyPager& p) { p.positionOn(r); });
    };
    // The steps run in order on a page of three rows. Page down makes the new top row current and
    // page up the new bottom one. From B5 C4 D6 only D7 and E8 are left, so another page down
    // shows the full last page D6 D7 E8 with E8 current. A single step past an edge of the page
    // shifts it by one row: from C4 D6 D7, up gives B5 C4 D6.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* page;
        const char* current;
        bool atStart, atEnd;
    } cases[] = {
        {"first", {first}, "A1 B2 B3", "A1", true, false},
        {"next page", {first, pageDown}, "B5 C4 D6", "B5", false, false},
        {"next page past the end: the last page",
         {first, pageDown, pageDown},
         "D6 D7 E8",
         "E8",
         false,
         true},
        {"last", {last}, "D6 D7 E8", "E8", false, true},
        {"previous page", {last, pageUp}, "B3 B5 C4", "C4", false, false},
        {"previous page past the start: the first",
         {last, pageUp, pageUp},
         "A1 B2 B3",
         "A1",
         true,
         false},
        {"down through equal keys", {first, down, down, down}, "B2 B3 B5", "B5", false, false},
        {"up through equal keys", {locate("C"), up}, "B5 C4 D6", "B5", false, false},
        {"up past the page's top", {last, up, up, up}, "C4 D6 D7", "C4", false, false},
        {"up at the start", {first, up}, "A1 B2 B3", "A1", true, false},
        {"down at the end", {last, down}, "D6 D7 E8", "E8", false, true},
        {"locate the first of equal keys", {locate("B")}, "B2 B3 B5", "B2", false, false},
        {"locate between keys", {locate("Bz")}, "C4 D6 D7", "C4", false, false},
        {"locate near the end fills the page", {locate("E")}, "D6 D7 E8", "E8", false, true},
        {"locate past the end", {locate("Z")}, "D6 D7 E8", "E8", false, true},
        {"position on one of equal keys", {positionOn("B", 3)}, "B3 B5 C4", "B3", false, false},
        {"position near the end", {positionOn("D", 7)}, "D6 D7 E8", "D7", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pager for each case, so that no position carries over from the one before.
        KeyPager p(file.reader(), file.table());
        p.setPageSize(3);
        for (const Step& s : c.steps)
            s(p);
        EXPECT_EQ(page(p), c.page);
        // Ends the test before the null pointer would be dereferenced below.
        ASSERT_NE(p.currentRow(), nullptr);
        EXPECT_EQ(label(*p.currentRow()), c.current);
        EXPECT_EQ(p.atStart(), c.atStart);
        EXPECT_EQ(p.atEnd(), c.atEnd);
    }
}

TEST_F(Pager, WorkOnEveryRowAndTheTagSearchCrossPagesBetweenEqualKeys)
{
    KeyPager p(file.reader(), file.table());
    std::string all;
    p.forEach(
        [&all](const Row& r) {
            all += label(r) + " ";
            return true;
        },
        2);
    // Each row appears once and in key order, so going from one read to the next inside the run B2
    // B3 B5 neither repeats nor drops a row.
    EXPECT_EQ(all, "A1 B2 B3 B5 C4 D6 D7 E8 ");

    const auto isB = [](const Row& r) { return std::get<QString>(r.values[0]) == u"B"; };
    // The search leaves out the row it starts from: forward from B2 finds B3, not B2 itself.
    // Backward from D6 it passes C4 and stops at B5, the nearest match, not at B2.
    struct Case {
        const char* name;
        Row from;
        bool forward;
        const char* found; // "" for none
    } cases[] = {
        {"next after one of equal keys", row("B", 2), true, "B3"},
        {"previous before one of equal keys", row("B", 5), false, "B3"},
        {"previous, nearest first", row("D", 6), false, "B5"},
        {"none after", row("B", 5), true, ""},
        {"none before", row("B", 2), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = p.find(c.from, c.forward, isB);
        EXPECT_EQ(found ? label(*found) : std::string(), c.found);
    }
}

TEST_F(Pager, ReloadKeepsTheCurrentRowOrShowsTheOneInItsPlace)
{
    // When the current row is gone, the row after it in key order takes its place, or the one
    // before if none follows. Downs of -3 means last and two ups, which puts D6 current on D6 D7
    // E8. With D6 removed, D7 becomes current and C4 fills the page from above.
    struct Case {
        const char* name;
        int downs; // from the first row; -1 and less: ups from the last
        std::int64_t removed;
        const char* page;
        const char* current;
    } cases[] = {
        {"the page's first row went", 1, 1, "B2 B3 B5", "B2"},
        {"the current row went: the next", 1, 2, "A1 B3 B5", "B3"},
        {"on the last page: the next", -3, 6, "C4 D7 E8", "D7"},
        {"the last row went: the one before", -1, 8, "C4 D6 D7", "D7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case removes a row, so it gets a file of its own rather than the fixture's.
        FakeFile f;
        for (const auto& [name, id] : std::vector<std::pair<const char*, int>>{
                 {"A", 1}, {"B", 2}, {"B", 3}, {"B", 5}, {"C", 4}, {"D", 6}, {"D", 7}, {"E", 8}})
            f.add(name, id);
        KeyPager p(f.reader(), f.table());
        p.setPageSize(3);
        if (c.downs >= 0) {
            p.first();
            for (int i = 0; i < c.downs; ++i)
                p.down();
        } else {
            p.last();
            // Counting from 1 makes -1 mean the last row itself, with no up at all.
            for (int i = 1; i < -c.downs; ++i)
                p.up();
        }
        f.remove(c.removed);
        p.reload();
        EXPECT_EQ(page(p), c.page);
        ASSERT_NE(p.currentRow(), nullptr);
        EXPECT_EQ(label(*p.currentRow()), c.current);
    }
}

TEST(PagerOnNothing, AnEmptyFileHasNoCurrentRowAndGoesNowhere)
{
    // A plain TEST is used because the Pager fixture would fill its file with rows.
    FakeFile empty;
    KeyPager p(empty.reader(), empty.table());
    p.first();
    EXPECT_TRUE(p.empty());
    EXPECT_EQ(p.currentRow(), nullptr);
    EXPECT_FALSE(p.down());
    EXPECT_FALSE(p.up());
    // With no rows, none of these moves may produce a current row, and both edges hold at once.
    p.pageDown();
    p.last();
    p.locate({QStringLiteral("A")});
    EXPECT_EQ(p.currentRow(), nullptr);
    EXPECT_TRUE(p.atStart());
    EXPECT_TRUE(p.atEnd());
}

} // namespace
} // namespace qb
