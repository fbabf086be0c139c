// The indexed-file layer on its own, with a small layout of its own.
#include "platform/store/Collation.h"
#include "platform/store/FileManager.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Runs typed record access against real SQLite files in a temporary folder. Each test builds
// Dictionary objects on the fixture's catalogue, works through FileManager handles or the
// Dictionary itself, and compares results, and often the message ids collected in the shared sink.
// Two Dictionary objects in one test act as two windows on the same file, while a raw sqlite3
// connection leaves a file as other software might. A handle's rec() buffer supplies the key
// values for a lookup and receives the row read, so the order of assignments and calls matters
// throughout.
struct Person {
    enum Key { KeyId, KeyName, KeyCity };
    std::int32_t ID = 0;
    QString NAME;
    // A default that is not blank tells a cleared buffer from a newly constructed one: after a
    // failed fetch CITY is expected to be empty, not Victoria.
    QString CITY = QStringLiteral("Victoria");
    // Sixteen bits, so the counter tests take -32768 and 32767 as the limits of this field.
    std::int16_t VISITS = 0;
    Money BALANCE;

    // The static local is built on the first call and lives until the program ends. The catalogue
    // keeps the address of its info(), so returning a temporary here would leave dangling pointers
    // in the file specs.
    static const Layout<Person>& layout()
    {
        static const Layout<Person> l = [] {
            Layout<Person> d("Person", QStringLiteral("PER"));
            // The widths are what the limit tests measure: NAME keeps 10 characters, and BALANCE
            // holds 11 digits counting the cents, so its largest amount is 999,999,999.99.
            d.longInt("ID", &Person::ID)
                .text("NAME", &Person::NAME, 10)
                .text("CITY", &Person::CITY, 20)
                .shortInt("VISITS", &Person::VISITS)
                .money("BALANCE", &Person::BALANCE, 11);
            // KeyCity adds ID after CITY, which gives rows of the same city a fixed order.
            // Optional goes with an index limited to rows where CITY or ID is not blank or zero,
            // and Covering with an index that carries all five fields.
            d.key(KeyId, "KeyId", {"ID"}, Primary | Unique | AutoNumber)
                .key(KeyName, "KeyName", {"NAME"}, Unique)
                .key(KeyCity, "KeyCity", {"CITY", "ID"}, Duplicates | Optional | Covering);
            return d;
        }();
        return l;
    }
};

// GoogleTest constructs a new fixture for each test, so files, catalogue entries and messages do
// not carry over from one test to the next.
class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both labels share one layout, which lets a test copy rows between files or span them
        // with a transaction. The lambda captures the label pointer by value; it points to a
        // string literal, so it stays valid after the loop.
        for (const char* label : {"People", "Other"})
            catalogue.addFile(FileSpec{QString::fromLatin1(label), &Person::layout().info(),
                                       [this, label](const NameVariables&) {
                                           return dir.filePath(QString::fromLatin1(label) + ".TPS");
                                       },
                                       true, false});
    }

    // Builds the same name as the lambda in SetUp, so a raw connection reaches the very file a
    // Dictionary opens under that label.
    QString path(const char* label) const
    {
        return dir.filePath(QString::fromLatin1(label) + ".TPS");
    }

    // Primes the buffer before filling it, so values left from an earlier record do not slip into
    // the new one. After a successful insert the buffer stays on the new row, and callers go on to
    // read its ID, update it or delete it.
    bool add(FileManager<Person>& f, const QString& name,
             const QString& city = QStringLiteral("Victoria"))
    {
        f.primeRecord();
        f.rec().NAME = name;
        f.rec().CITY = city;
        return f.insert();
    }

    // Declared first, so it is destroyed last among the members and the folder outlives the
    // catalogue whose lambdas name files in it.
    QTemporaryDir dir;
    Catalogue catalogue;
    // Shared by all Dictionary objects of a test, and it accumulates until clear() is called. An
    // exact comparison of ids() therefore also proves that no further message came from either
    // window.
    test::RecordingSink sink;
};

TEST_F(Store, UniqueTextKeyIgnoresCaseAndTrailingBlanksButNotAccents)
{
    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(people.open());
    // The cases build on each other in one file: émile is refused because Émile is already stored,
    // and EMILE with two blanks because Emile went in just before it. Reordering them changes
    // which one is the duplicate.
    struct Case {
        const char16_t* name;
        bool accepted;
    } cases[] = {
        {u"Émile", true}, {u"émile", false}, {u"Emile", true}, {u"EMILE  ", false}, {u"Zoé", true},
    };
    for (const auto& c : cases) {
        sink.clear();
        EXPECT_EQ(add(people, QString::fromUtf16(c.name)), c.accepted)
            << QString::fromUtf16(c.name).toStdString();
        if (!c.accepted) {
            // An assertion rather than an expectation, because the next line reads element 0 and
            // must not run on an empty list.
            ASSERT_EQ(sink.ids(), std::vector<int>{Msg::DuplicateKey});
            EXPECT_EQ(sink.shown()[0].args.message, QStringLiteral("PER:KeyName"));
        }
    }
    // Key order puts the accented name beside its base letter; trailing blanks were not stored.
    QStringList order;
    // With no count of fixed key parts the walk covers the whole key, and each successful next()
    // loads the row into rec().
    people.set(Person::KeyName);
    while (people.next())
        order << people.rec().NAME;
    // Plain code point order would give Emile, Zoé, Émile, since É is U+00C9 and Z is U+005A.
    EXPECT_EQ(order.join(u','), QString::fromUtf16(u"Emile,Émile,Zoé"));
}

TEST_F(Store, FetchMatchesKeysWithTheCollationAndClearsTheBufferWhenNotFound)
{
    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(people.open());
    ASSERT_TRUE(add(people, QStringLiteral("Smith")));
    // The insert left Smith in the buffer. Clearing it makes sure that the name found below comes
    // from the file.
    people.clearRecord();
    people.rec().NAME = QStringLiteral("SMITH ");
    EXPECT_TRUE(people.fetch(Person::KeyName));
    // The stored spelling replaces the typed one, so a caller sees Smith after asking for SMITH
    // with a blank.
    EXPECT_EQ(people.rec().NAME, QStringLiteral("Smith"));
    people.rec().NAME = QStringLiteral("Jones");
    // Not finding a key is an ordinary answer: fetch returns false and, as the last check shows,
    // no message is raised.
    EXPECT_FALSE(people.fetch(Person::KeyName));
    EXPECT_TRUE(people.rec().NAME.isEmpty());
    EXPECT_TRUE(people.rec().CITY.isEmpty());
    EXPECT_TRUE(sink.ids().empty());
}

TEST_F(Store, NumbersOfDeletedRecordsAreNotReused)
{
    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(people.open());
    ASSERT_TRUE(add(people, QStringLiteral("A")));
    ASSERT_TRUE(add(people, QStringLiteral("B")));
    // B has the highest number in the file. SQLite's usual choice of the largest rowid plus one
    // would hand that number out again once B is gone: with A as 1 and B as 2, C would become 2
    // instead of 3.
    const std::int32_t last = people.rec().ID;
    // Works on the record in the buffer, which is still B after the add.
    ASSERT_TRUE(people.deleteRecord());
    people.close();
    // Reopened, even by another connection, the number stays used.
    Dictionary d2(catalogue, sink);
    FileManager<Person> again(d2, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(again.open());
    ASSERT_TRUE(add(again, QStringLiteral("C")));
    EXPECT_EQ(again.rec().ID, last + 1);
}

TEST_F(Store, UpdateIsRefusedWhenAnotherWindowChangedTheFieldMeanwhile)
{
    // Each Dictionary has a connection of its own, so the two handles share nothing but the file
    // and the sink.
    Dictionary d1(catalogue, sink), d2(catalogue, sink);
    FileManager<Person> w1(d1, QStringLiteral("People"), Person::layout());
    FileManager<Person> w2(d2, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(w1.open());
    ASSERT_TRUE(w2.open());
    ASSERT_TRUE(add(w1, QStringLiteral("Smith")));
    w2.rec().NAME = QStringLiteral("Smith");
    // w2 must read the row before w1 changes it below; otherwise it would hold the new city and
    // there would be no conflict to detect.
    ASSERT_TRUE(w2.fetch(Person::KeyName));

    w1.rec().CITY = QStringLiteral("Nanaimo");
    ASSERT_TRUE(w1.update());
    // w2 edits the same field from what it read: refused with message 7, nothing overwritten.
    w2.rec().CITY = QStringLiteral("Duncan");
    EXPECT_FALSE(w2.update());
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::ChangedByOther});
    // An edit of another field still goes through and keeps w1's change.
    sink.clear();
    // NAME still holds Smith after the refused update, so the same key finds the row again. This
    // read replaces the outdated copy, the unsaved Duncan included, before VISITS is edited.
    ASSERT_TRUE(w2.fetch(Person::KeyName));
    w2.rec().VISITS = 3;
    ASSERT_TRUE(w2.update());
    // Set to a value other than the stored 3, so the check below can pass only if the fetch really
    // fills the field.
    w1.rec().VISITS = 0;
    w1.rec().NAME = QStringLiteral("Smith");
    ASSERT_TRUE(w1.fetch(Person::KeyName));
    EXPECT_EQ(w1.rec().CITY, QStringLiteral("Nanaimo"));
    EXPECT_EQ(w1.rec().VISITS, 3);
    EXPECT_TRUE(sink.ids().empty());
}

TEST_F(Store, ValuesBeyondTheirFieldAreRefusedAndTextIsCutToItsWidth)
{
    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(people.open());
    people.primeRecord();
    people.rec().NAME = QStringLiteral("A");
    people.rec().BALANCE = Money::fromCents(100000000000); // 1,000,000,000.00: 12 digits
    EXPECT_FALSE(people.insert());
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::InsertError});
    // One cent less than the refused amount, and the largest that 11 digits can hold. The same
    // buffer is corrected and inserted without priming it again, so a refused insert has to leave
    // it usable.
    people.rec().BALANCE = Money::fromCents(99999999999);
    // Fifteen characters, of which the first ten are stored. Text that is too long is shortened
    // without a message, whereas an amount that is too large is refused.
    people.rec().NAME = QStringLiteral("Abcdefghijklmno");
    ASSERT_TRUE(people.insert());
    EXPECT_EQ(people.get(people.rec().ID)->NAME, QStringLiteral("Abcdefghij"));
}

TEST_F(Store, RangeWalksAndSeeksFollowTheKey)
{
    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(people.open());
    // Makes N000 to N149, zero-padded so that text order equals number order. Odd numbers go to
    // Duncan, which gives 75 rows in each city with ids rising in step with the names.
    for (int i = 0; i < 150; ++i)
        ASSERT_TRUE(add(people, QStringLiteral("N%1").arg(i, 3, 10, QChar(u'0')),
                        i % 2 ? QStringLiteral("Duncan") : QStringLiteral("Victoria")));
    // Duplicates in a range come in id order, across the internal read-ahead pages.
    people.rec().CITY = QStringLiteral("duncan");
    // The 1 fixes just the first part of the key, CITY, at the buffer's value and leaves ID free.
    // The lower-case spelling must select all the rows stored as Duncan.
    people.set(Person::KeyCity, 1);
    int n = 0;
    std::int32_t lastId = 0;
    while (people.next()) {
        EXPECT_EQ(people.rec().CITY, QStringLiteral("Duncan"));
        // Strictly greater, so a row delivered twice where one page meets the next fails here,
        // while a skipped row shows up in the count below.
        EXPECT_GT(people.rec().ID, lastId);
        lastId = people.rec().ID;
        ++n;
    }
    EXPECT_EQ(n, 75);
    // Backwards from a typed prefix.
    people.rec().NAME = QStringLiteral("N1");
    // Sets a starting point, not a limit. No row is named N1, so the walk begins at the first name
    // after it, N100, because N099 sorts lower.
    people.setFrom(Person::KeyName);
    ASSERT_TRUE(people.next());
    EXPECT_EQ(people.rec().NAME, QStringLiteral("N100"));
    // Steps back from the current row, N100, to a name below the starting value, which shows that
    // the start does not bound the walk.
    ASSERT_TRUE(people.previous());
    EXPECT_EQ(people.rec().NAME, QStringLiteral("N099"));

    KeyRead r;
    r.key = Person::KeyName;
    // Before leaves out the given value and reads downwards, nearest row first: from N005 with a
    // limit of 3 come N004, N003 and N002.
    r.seek.mode = Seek::Before;
    r.seek.values = {QStringLiteral("N005")};
    r.limit = 3;
    // The rows are returned in a container of their own, so a caller can look at neighbours
    // without stepping the handle through them.
    const auto page = people.page(r);
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].NAME, QStringLiteral("N004"));
    EXPECT_EQ(page[2].NAME, QStringLiteral("N002"));
}

TEST_F(Store, RemovingAKeyRangeRemovesItsRowsOnly)
{
    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(people.open());
    ASSERT_TRUE(add(people, QStringLiteral("A"), QStringLiteral("Duncan")));
    ASSERT_TRUE(add(people, QStringLiteral("B"), QStringLiteral("Victoria")));
    ASSERT_TRUE(add(people, QStringLiteral("C"), QStringLiteral("DUNCAN")));
    // Duncan Bay begins with the value removed below but must survive: a fixed key part is
    // compared as a whole, not as a prefix.
    ASSERT_TRUE(add(people, QStringLiteral("D"), QStringLiteral("Duncan Bay")));
    // Returns the number of rows removed. Duncan and DUNCAN both match duncan, hence 2; a range
    // without rows gives 0 and is not an error.
    EXPECT_EQ(d.removeRange(QStringLiteral("People"), Person::KeyCity, {QStringLiteral("duncan")}),
              2);
    EXPECT_EQ(d.removeRange(QStringLiteral("People"), Person::KeyCity, {QStringLiteral("Nanaimo")}),
              0);
    QStringList left;
    people.set(Person::KeyName);
    while (people.next())
        left << people.rec().NAME;
    EXPECT_EQ(left.join(u','), QStringLiteral("B,D"));
    EXPECT_TRUE(sink.ids().empty());
}

TEST_F(Store, MissingKeysAreReportedAndRebuilt)
{
    {
        // The inner block ends this Dictionary, and with it the connection, before the raw one
        // changes the schema.
        Dictionary d(catalogue, sink);
        FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
        ASSERT_TRUE(people.open());
        ASSERT_TRUE(add(people, QStringLiteral("A")));
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path("People").toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "DROP INDEX KeyName", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(people.open());
    // The open succeeds although a message was shown: a missing index is announced and made again,
    // and does not keep the file shut.
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::InvalidKey});
    // The name differs from the stored A only in case, so the rebuilt index must have the
    // collation as well as the uniqueness.
    EXPECT_FALSE(add(people, QStringLiteral("a"))); // the rebuilt key is unique again
}

// A page in a covering key's order is read from its index alone. A file whose index was made
// narrower (by an earlier version) is widened at its first writable open, without a message; a
// read-only one is read through the index it has.
TEST_F(Store, ANarrowerIndexOfACoveringKeyIsWidenedSilentlyAndReadOnlyFilesKeepIt)
{
    // A second label for the People file with the last two flags swapped, which makes it the
    // read-only view of the same data.
    catalogue.addFile(FileSpec{QStringLiteral("Shown"), &Person::layout().info(),
                               [this](const NameVariables&) { return path("People"); }, false,
                               true});
    // Asks SQLite how many columns the index has. The first file a connection attaches gets the
    // schema name f1, and -1 marks a query that returned no row, so it cannot be taken for a
    // count.
    const auto indexColumns = [](Dictionary& d) {
        Statement q(d.connection(), "SELECT count(*) FROM pragma_index_info('KeyCity','f1')");
        return q.step() == SQLITE_ROW ? q.columnInt(0) : -1;
    };
    const auto cities = [](FileManager<Person>& f) {
        std::vector<QString> out;
        f.clearRecord();
        f.set(Person::KeyCity);
        while (f.next())
            out.push_back(f.rec().CITY);
        return out;
    };
    const std::vector<QString> inOrder{"Alpha", "Bravo", "Charlie"};
    {
        Dictionary d(catalogue, sink);
        FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
        ASSERT_TRUE(people.open());
        ASSERT_TRUE(add(people, QStringLiteral("B"), QStringLiteral("Bravo")) &&
                    add(people, QStringLiteral("C"), QStringLiteral("Charlie")) &&
                    add(people, QStringLiteral("A"), QStringLiteral("Alpha")));
        // CITY and ID from the key itself, plus NAME, VISITS and BALANCE.
        EXPECT_EQ(indexColumns(d), 5);
        // SQLite uses a partial index only when the query's WHERE implies the index's own, so the
        // condition is repeated here. The fourth column of a plan row, index 3, holds the
        // description searched below.
        Statement plan(d.connection(), "EXPLAIN QUERY PLAN SELECT rowid,* FROM f1.Person WHERE "
                                       "(CITY<>'' OR ID<>0) ORDER BY CITY,ID,rowid LIMIT 2");
        ASSERT_EQ(plan.step(), SQLITE_ROW);
        EXPECT_TRUE(plan.columnText(3).contains(QStringLiteral("COVERING INDEX KeyCity")))
            << plan.columnText(3).toStdString();
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path("People").toUtf8().constData(), &raw), SQLITE_OK);
    // SQLite registers collations per connection. Without this one the raw connection could not
    // sort CITY while it builds the replacement index.
    ASSERT_TRUE(registerCollations(raw));
    ASSERT_EQ(sqlite3_exec(raw,
                           "DROP INDEX KeyCity; CREATE INDEX KeyCity ON Person (CITY,ID) WHERE "
                           "(CITY<>'' OR ID<>0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // The order matters. Shown must come first and find the two narrow columns; opening People
    // then widens the index to five, after which the read-only label would see five as well.
    struct Case {
        const char* label;
        int columns; // of the index after the open
    } cases[] = {{"Shown", 2}, {"People", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Dictionary d(catalogue, sink);
        FileManager<Person> people(d, QString::fromLatin1(c.label), Person::layout());
        ASSERT_TRUE(people.open());
        EXPECT_EQ(indexColumns(d), c.columns);
        EXPECT_EQ(cities(people), inOrder);
    }
    EXPECT_TRUE(sink.ids().empty());
}

TEST_F(Store, AFileOfAnotherLayoutYearIsNotOpened)
{
    {
        Dictionary d(catalogue, sink);
        FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
        ASSERT_TRUE(people.open());
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path("People").toUtf8().constData(), &raw), SQLITE_OK);
    // The layout's year is kept in the file's user_version. Overwriting it is enough to make the
    // file belong to another year, though its table is unchanged.
    sqlite3_exec(raw, "PRAGMA user_version=2008", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    EXPECT_FALSE(people.open());
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::OpenError});
    // The year it is made for, then the file's path.
    EXPECT_TRUE(
        d.lastError().errorText.startsWith(QStringLiteral("The file is made for 2008, not 2009 (")))
        << d.lastError().errorText.toStdString();
}

TEST_F(Store, HandlesThroughALinkOrDotsShareOneAttachmentInRollbackMode)
{
    // The folder must exist for sub/.. to be a valid path on systems that walk each part of it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("link"))));
    // The shared file is in WAL mode, as another program may have left it.
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path("Shared").toUtf8().constData(), &raw), SQLITE_OK);
        sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    // The first three names lead to one file and the last two to another. New.TPS does not exist
    // yet, so its two spellings have to be matched with no file on disk to compare.
    const struct {
        const char* label;
        const char* name; // under the test's folder
    } handles[] = {{"Plain", "Shared.TPS"},
                   {"Linked", "link/Shared.TPS"},
                   {"Dotted", "sub/../Shared.TPS"},
                   {"LinkedNew", "link/New.TPS"},
                   {"DottedNew", "sub/../New.TPS"}};
    for (const auto& h : handles)
        catalogue.addFile(FileSpec{QString::fromLatin1(h.label), &Person::layout().info(),
                                   [this, h](const NameVariables&) {
                                       return dir.path() + u'/' + QString::fromLatin1(h.name);
                                   },
                                   true, false});
    Dictionary d(catalogue, sink, dir.path());
    // Declared after the Dictionary, so the handles are destroyed before it.
    std::vector<std::unique_ptr<FileManager<Person>>> files;
    for (const auto& h : handles) {
        files.push_back(std::make_unique<FileManager<Person>>(d, QString::fromLatin1(h.label),
                                                              Person::layout()));
        ASSERT_TRUE(files.back()->open()) << h.label;
    }
    // Equal qualified names mean the same schema, so these handles work on one attachment instead
    // of competing for locks on one file.
    EXPECT_EQ(d.qualified(QStringLiteral("Linked")), d.qualified(QStringLiteral("Plain")));
    EXPECT_EQ(d.qualified(QStringLiteral("Dotted")), d.qualified(QStringLiteral("Plain")));
    EXPECT_EQ(d.qualified(QStringLiteral("DottedNew")), d.qualified(QStringLiteral("LinkedNew")));
    {
        Dictionary::Transaction tx(d);
        ASSERT_TRUE(tx.ok());
        // Each handle adds a different name, n0 to n4, because those that share a file also share
        // its unique key. Three rows land in Shared.TPS and two in New.TPS.
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_TRUE(add(*files[i], QStringLiteral("n%1").arg(i))) << handles[i].label;
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(files[0]->records(), 3);
    EXPECT_EQ(files[3]->records(), 2);
    EXPECT_TRUE(sink.ids().empty());
    // Five handles used just two schemas. The answer delete is SQLite's rollback journal, so the
    // WAL mode set on the shared file above has been turned off.
    for (const char* schema : {"f1", "f2"}) {
        Statement mode(d.connection(), std::string("PRAGMA ") + schema + ".journal_mode");
        ASSERT_EQ(mode.step(), SQLITE_ROW);
        EXPECT_EQ(mode.columnText(0), QStringLiteral("delete")) << schema;
    }
}

TEST_F(Store, AStoredValueBeyondItsFieldIsReportedAndReadAsZero)
{
    {
        Dictionary d(catalogue, sink);
        FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
        ASSERT_TRUE(people.open());
        ASSERT_TRUE(add(people, QStringLiteral("Smith"), QStringLiteral("Duncan")));
    }
    // Another program wrote a value that a SHORT cannot hold.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path("People").toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_TRUE(registerCollations(raw)); // the covering key's index holds the texts
    // SQLite integers are not limited to 16 bits, so the value is stored. Wrapped into a SHORT it
    // would read as 4464, a believable number, which is why zero and a message are expected
    // instead.
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE Person SET VISITS=70000", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(people.open());
    // A value left from before the fetch would show as 5, so the zero below must have been set by
    // the read.
    people.rec().VISITS = 5;
    people.rec().NAME = QStringLiteral("Smith");
    // The fetch still succeeds: one unusable value does not hide the row, and CITY arrives intact.
    ASSERT_TRUE(people.fetch(Person::KeyName));
    EXPECT_EQ(people.rec().VISITS, 0);
    EXPECT_EQ(people.rec().CITY, QStringLiteral("Duncan"));
    ASSERT_EQ(sink.ids(), std::vector<int>{Msg::RetrieveError});
    EXPECT_TRUE(sink.shown()[0].args.errorText.contains(QStringLiteral("PER:VISITS")));
}

TEST_F(Store, AFileThatIsNotOursIsRefusedByPathAndLeftAsItWas)
{
    struct Case {
        const char* file;
        const char* sql; // what another program left in it
    };
    // The first file has no Person table at all; the second has one, but with the year 2008.
    // Neither may be completed or converted.
    const Case cases[] = {
        {"a table of another program", "CREATE TABLE Invoice (NUMBER INTEGER)"},
        {"this layout of another year",
         "CREATE TABLE Person (ID INTEGER);PRAGMA user_version=2008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        sink.clear();
        // Both cases use the same path, so the file of the previous case has to go first. On the
        // first pass there is nothing to remove and the result is ignored.
        QFile::remove(path("People"));
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path("People").toUtf8().constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        QFile before(path("People"));
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        // Comparing whole contents catches a write of any kind, such as an added table or a
        // changed header.
        const QByteArray bytes = before.readAll();
        before.close();

        Dictionary d(catalogue, sink);
        FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
        EXPECT_FALSE(people.open());
        ASSERT_EQ(sink.ids(), std::vector<int>{Msg::OpenError});
        EXPECT_TRUE(
            sink.shown().front().args.errorText.contains(QDir::toNativeSeparators(path("People"))))
            << sink.shown().front().args.errorText.toStdString();
        QFile after(path("People"));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), bytes);
    }
}

TEST_F(Store, ATransactionAcrossTwoFilesIsAllOrNothing)
{
    Dictionary d(catalogue, sink);
    FileManager<Person> a(d, QStringLiteral("People"), Person::layout());
    FileManager<Person> b(d, QStringLiteral("Other"), Person::layout());
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(b.open());
    {
        // Leaving the block without commit() rolls back both files, since they are attached to the
        // same connection.
        Dictionary::Transaction tx(d);
        ASSERT_TRUE(add(a, QStringLiteral("A")));
        ASSERT_TRUE(add(b, QStringLiteral("B")));
        // not committed
    }
    EXPECT_EQ(a.records(), 0);
    EXPECT_EQ(b.records(), 0);
    {
        Dictionary::Transaction tx(d);
        // Adding A again would break the unique key if the first attempt had left its row behind.
        ASSERT_TRUE(add(a, QStringLiteral("A")));
        {
            // An inner transaction can be undone alone: B disappears when this block ends, while
            // the outer one keeps A and can still commit.
            Dictionary::Transaction inner(d);
            ASSERT_TRUE(add(b, QStringLiteral("B")));
        }
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(a.records(), 1);
    EXPECT_EQ(b.records(), 0);
}

TEST_F(Store, ACounterMovedByAnotherWindowSurvivesTheEditorsSave)
{
    Dictionary d1(catalogue, sink), d2(catalogue, sink);
    FileManager<Person> editor(d1, QStringLiteral("People"), Person::layout());
    FileManager<Person> other(d2, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(editor.open());
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(add(other, QStringLiteral("Smith")));
    const std::int32_t id = other.rec().ID;
    editor.rec().NAME = QStringLiteral("Smith");
    // The editor now holds VISITS as 0, which the moves below make out of date.
    ASSERT_TRUE(editor.fetch(Person::KeyName));

    // Adds to the stored value of the row with this id instead of writing a value from the buffer,
    // so moves from several windows add up: 0 + 2 + 3 is 5.
    ASSERT_TRUE(other.addToCounter(id, &Person::VISITS, 2));
    ASSERT_TRUE(other.addToCounter(id, &Person::VISITS, 3));
    EXPECT_EQ(other.rec().VISITS, 0); // the mover's buffer is not rewritten either
    // The editor saves another field from what it read: the moves are kept.
    editor.rec().CITY = QStringLiteral("Nanaimo");
    // VISITS was not edited, so its outdated 0 neither causes a conflict nor overwrites the 5. The
    // update also brings the stored count into the buffer.
    ASSERT_TRUE(editor.update());
    EXPECT_EQ(editor.rec().VISITS, 5);
    EXPECT_EQ(other.get(id)->VISITS, 5);
    EXPECT_EQ(other.get(id)->CITY, QStringLiteral("Nanaimo"));
    EXPECT_TRUE(sink.ids().empty());
    // Writing a count computed from a stale read is refused, never a lost move.
    ASSERT_TRUE(other.addToCounter(id, &Person::VISITS, 1));
    // The editor read 5 and computes 6, and the file already holds 6 after the other window's
    // move. Accepting the equal value would count two moves as one, so the refusal must rest on
    // what was read.
    editor.rec().VISITS = static_cast<std::int16_t>(editor.rec().VISITS + 1);
    EXPECT_FALSE(editor.update());
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::ChangedByOther});
    EXPECT_EQ(other.get(id)->VISITS, 6);
    EXPECT_EQ(other.get(id)->CITY, QStringLiteral("Nanaimo"));
}

TEST_F(Store, ACounterThatWouldLeaveItsFieldsRangeIsRefusedNotWrapped)
{
    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    ASSERT_TRUE(people.open());
    ASSERT_TRUE(add(people, QStringLiteral("Smith")));
    const std::int32_t id = people.rec().ID;
    // Both limits are approached from inside and then crossed by one. Some deltas would look
    // harmless after wrapping: -1 + 65537 is 65536, which is 0 in 16 bits. 100 + INT64_MAX does
    // not even fit in 64 bits.
    struct Case {
        std::int16_t start;
        std::int64_t delta;
        bool accepted;
        std::int16_t after;
    } cases[] = {
        {32766, 1, true, 32767},
        {32767, 1, false, 32767},
        {-32767, -1, true, -32768},
        {-32768, -1, false, -32768},
        {5, -5, true, 0},
        {0, 65536, false, 0}, // would wrap to 0 in 16 bits
        {-1, 65537, false, -1},
        {100, INT64_MAX, false, 100},
        {100, INT64_MIN, false, 100},
    };
    for (const auto& c : cases) {
        // Puts the starting count in the file through an ordinary update, which needs a buffer
        // that agrees with the stored row.
        people.rec().VISITS = c.start;
        ASSERT_TRUE(people.update());
        sink.clear();
        EXPECT_EQ(people.addToCounter(id, &Person::VISITS, c.delta), c.accepted)
            << c.start << " + " << c.delta;
        EXPECT_EQ(sink.ids(), c.accepted ? std::vector<int>{} : std::vector<int>{Msg::UpdateError})
            << c.start << " + " << c.delta;
        EXPECT_EQ(people.get(id)->VISITS, c.after) << c.start << " + " << c.delta;
        // The counter move left the buffer as it was. Reading the row again keeps the next case's
        // update from being refused as a conflict.
        ASSERT_TRUE(people.fetch(Person::KeyName));
    }
    sink.clear();
    // No row has this number, and a move that reaches no row is reported like any other failed
    // update.
    EXPECT_FALSE(people.addToCounter(id + 1, &Person::VISITS, 1));
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::UpdateError});
}

TEST_F(Store, ACounterMoveAndAnInsertCommitOrRollBackTogether)
{
    Dictionary d(catalogue, sink);
    FileManager<Person> payers(d, QStringLiteral("People"), Person::layout());
    FileManager<Person> recipients(d, QStringLiteral("Other"), Person::layout());
    ASSERT_TRUE(payers.open());
    ASSERT_TRUE(recipients.open());
    ASSERT_TRUE(add(payers, QStringLiteral("Payer")));
    const std::int32_t id = payers.rec().ID;
    {
        Dictionary::Transaction tx(d);
        ASSERT_TRUE(add(recipients, QStringLiteral("R1")));
        ASSERT_TRUE(payers.addToCounter(id, &Person::VISITS, 1));
        // not committed
    }
    EXPECT_EQ(recipients.records(), 0);
    EXPECT_EQ(payers.get(id)->VISITS, 0);
    {
        Dictionary::Transaction tx(d);
        // R1 is free again because the first block was rolled back, and the counter restarts from
        // 0 for the same reason.
        ASSERT_TRUE(add(recipients, QStringLiteral("R1")));
        ASSERT_TRUE(payers.addToCounter(id, &Person::VISITS, 1));
        // A refused move leaves the transaction usable and changes nothing.
        EXPECT_FALSE(payers.addToCounter(id, &Person::VISITS, 40000));
        ASSERT_TRUE(add(recipients, QStringLiteral("R2")));
        ASSERT_TRUE(payers.addToCounter(id, &Person::VISITS, 1));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(recipients.records(), 2);
    EXPECT_EQ(payers.get(id)->VISITS, 2);
    // The one message belongs to the refused move; the rollback of the first block was silent.
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::UpdateError});
}

TEST_F(Store, RowsCopiedInOneStatementFollowTheRangeAllOrNone)
{
    Dictionary d(catalogue, sink);
    FileManager<Person> people(d, QStringLiteral("People"), Person::layout());
    FileManager<Person> other(d, QStringLiteral("Other"), Person::layout());
    ASSERT_TRUE(people.open());
    ASSERT_TRUE(other.open());
    // Insertion order gives D the number 1, A 2, B 3, C 4 and E 5, so key order within Duncan is
    // D, A, C and differs from the order by name.
    const struct {
        const char* name;
        const char* city;
        std::int16_t visits;
    } rows[] = {{"D", "Duncan", 9},
                {"A", "Duncan", 1},
                {"B", "Victoria", 9},
                {"C", "Duncan", 5},
                {"E", "Big White Lake", 0}};
    for (const auto& r : rows) {
        ASSERT_TRUE(add(people, QString::fromLatin1(r.name), QString::fromLatin1(r.city)));
        people.rec().VISITS = r.visits;
        ASSERT_TRUE(people.update());
    }
    RowCopy copy;
    copy.from = QStringLiteral("People");
    copy.range.key = Person::KeyCity;
    // Selects D, A and C by city in the key's collation; the extra condition then drops A, whose
    // VISITS is 1.
    copy.range.fixed = {QStringLiteral("duncan")};
    copy.range.where = {{"VISITS>=?", {std::int64_t{5}}}};
    // Each pair names the target field first and the source second. The list of values gives
    // target fields a constant, so both copies get 7 instead of their own 9 and 5.
    copy.fields = {{"NAME", "NAME"}, {"CITY", "CITY"}};
    copy.values = {{"VISITS", std::int64_t{7}}};
    EXPECT_EQ(d.insertFrom(QStringLiteral("Other"), copy), 2);
    // Numbered in the range's key order (city, then id): D was added before C.
    const auto first = other.get(1), second = other.get(2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->NAME, QStringLiteral("D"));
    EXPECT_EQ(second->NAME, QStringLiteral("C"));
    EXPECT_EQ(second->CITY, QStringLiteral("Duncan"));
    EXPECT_EQ(second->VISITS, 7);
    EXPECT_TRUE(sink.ids().empty());

    // A and then the duplicates C and D: A is not added either.
    copy.range.where = {};
    // The result -1 means failure, as distinct from 0 for an empty range.
    EXPECT_EQ(d.insertFrom(QStringLiteral("Other"), copy), -1);
    EXPECT_EQ(other.records(), 2);
    // A value beyond its field adds nothing.
    copy.fields = {{"NAME", "CITY"}};
    copy.range.fixed = {QStringLiteral("Big White Lake")};
    copy.values = {{"VISITS", std::int64_t{40000}}};
    EXPECT_EQ(d.insertFrom(QStringLiteral("Other"), copy), -1);
    EXPECT_EQ(other.records(), 2);
    EXPECT_EQ(sink.ids(), (std::vector<int>{Msg::InsertError, Msg::InsertError}));
    // Text is cut to the narrower field, without the blank the cut leaves.
    copy.values = {};
    EXPECT_EQ(d.insertFrom(QStringLiteral("Other"), copy), 1);
    // Ten characters of Big White Lake end in a blank, which is dropped, leaving nine. The row has
    // number 3, so the two refused copies used up no numbers.
    EXPECT_EQ(other.get(3)->NAME, QStringLiteral("Big White"));
}

TEST_F(Store, OpeningMoreFilesThanAConnectionHoldsIsAReportedError)
{
    for (int i = 0; i < 12; ++i) {
        const QString label = QStringLiteral("F%1").arg(i);
        catalogue.addFile(FileSpec{
            label, &Person::layout().info(),
            [this, label](const NameVariables&) { return dir.filePath(label); }, true, false});
    }
    Dictionary d(catalogue, sink);
    int opened = 0;
    for (int i = 0; i < 12; ++i)
        opened += d.openFile(QStringLiteral("F%1").arg(i)) ? 1 : 0;
    // SQLite attaches at most 10 databases to a connection by default, so F0 to F9 open and the
    // last two each give a message.
    EXPECT_EQ(opened, 10);
    EXPECT_EQ(sink.ids(), (std::vector<int>{Msg::OpenError, Msg::OpenError}));
    // Closing one frees its place.
    d.closeFile(QStringLiteral("F0"));
    // F11 was refused above, so its success shows that the place of F0 was really released and
    // that a failed open does not block a later one.
    EXPECT_TRUE(d.openFile(QStringLiteral("F11")));
}

TEST_F(Store, AFileThatCannotBeCreatedEndsTheOpenWithMessage12)
{
    catalogue.addFile(FileSpec{
        QStringLiteral("Nowhere"), &Person::layout().info(),
        [this](const NameVariables&) { return dir.filePath(QStringLiteral("no/such/dir/X.TPS")); },
        true, false});
    Dictionary d(catalogue, sink);
    // SQLite creates a missing file but not the folders above it, so the creation fails.
    EXPECT_FALSE(d.open(QStringLiteral("Nowhere")));
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::CreateError});
    // A failed creation must not leave the label marked as open.
    EXPECT_FALSE(d.isOpen(QStringLiteral("Nowhere")));
}

} // namespace
} // namespace qb
