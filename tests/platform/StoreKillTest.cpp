// A commit across two files survives a kill at any moment, whatever becomes of the temp folder,
// and two copies committing across the same files at once neither fail nor lose a commit.
#include "platform/store/FileManager.h"
#include "support/Copies.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace qb {
namespace {

struct Owner {
    std::int32_t ID = 0;
    std::int32_t ITEMS = 0; // the number of items, moved in each item's commit

    static const Layout<Owner>& layout()
    {
        static const Layout<Owner> l = [] {
            Layout<Owner> d("Owner", QStringLiteral("OWN"));
            d.longInt("ID", &Owner::ID).longInt("ITEMS", &Owner::ITEMS);
            d.key(0, "KeyId", {"ID"}, Primary | Unique | AutoNumber);
            return d;
        }();
        return l;
    }
};

struct Item {
    std::int32_t ID = 0;
    QString NAME;

    static const Layout<Item>& layout()
    {
        static const Layout<Item> l = [] {
            Layout<Item> d("Item", QStringLiteral("ITM"));
            d.longInt("ID", &Item::ID).text("NAME", &Item::NAME, 10);
            d.key(0, "KeyId", {"ID"}, Primary | Unique | AutoNumber)
                .key(1, "KeyName", {"NAME"}, Unique);
            return d;
        }();
        return l;
    }
};

class StoreKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid() && data.isValid() && temp.isValid());
        catalogue.addFile(FileSpec{
            QStringLiteral("Owner"), &Owner::layout().info(),
            [this](const NameVariables&) { return data.filePath(QStringLiteral("OWNER.TPS")); },
            true, false});
        catalogue.addFile(FileSpec{
            QStringLiteral("Item"), &Item::layout().info(),
            [this](const NameVariables&) { return data.filePath(QStringLiteral("ITEM.TPS")); },
            true, false});
    }

    // Adds items with the owner's count, three to a commit, until killed.
    [[noreturn]] void writeUntilKilled(int readyFd)
    {
        qputenv("TMPDIR", temp.path().toUtf8());
        Dictionary d(catalogue, sink, work.path());
        FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
        FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
        if (!owner.open() || !items.open())
            _exit(2);
        std::int64_t n = items.records();
        for (bool first = true;; first = false) {
            Dictionary::Transaction tx(d);
            for (int i = 0; i < 3; ++i) {
                items.primeRecord();
                items.rec().NAME = QStringLiteral("n%1").arg(++n);
                if (!items.insert())
                    _exit(4);
            }
            if (!owner.addToCounter(1, &Owner::ITEMS, 3) || !tx.commit())
                _exit(5);
            // The kill falls among the commits that follow the first one.
            const char ready = 'r';
            if (first && write(readyFd, &ready, 1) != 1)
                _exit(3);
        }
    }

    void addOwner()
    {
        Dictionary d(catalogue, sink, work.path());
        FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
        FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
        ASSERT_TRUE(owner.open() && items.open());
        owner.primeRecord();
        ASSERT_TRUE(owner.insert());
    }

    // Adds `count` items, each in a transaction that reads the owner's count and writes it back
    // one more, as fast as it can once every copy is ready. Returns the step that failed, or 0.
    int addItems(const char* who, int count, const std::function<void()>& start)
    {
        Dictionary d(catalogue, sink, work.path());
        FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
        FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
        if (!owner.open() || !items.open())
            return 2;
        start();
        for (int i = 0; i < count; ++i) {
            Dictionary::Transaction tx(d, {items.label(), owner.label()});
            owner.rec().ID = 1;
            if (!tx.ok() || !owner.fetch(0))
                return 4;
            ++owner.rec().ITEMS;
            items.primeRecord();
            items.rec().NAME = QStringLiteral("%1%2").arg(QLatin1String(who)).arg(i);
            if (!items.insert() || !owner.update())
                return 5;
            if (!tx.commit())
                return 6;
        }
        return sink.ids().empty() ? 0 : 7;
    }

    QTemporaryDir work, data, temp;
    Catalogue catalogue;
    test::RecordingSink sink;
};

TEST_F(StoreKill, ACommitAcrossTwoFilesIsWholeOrAbsentAfterAKill)
{
    addOwner();
    const int kills = qEnvironmentVariableIntValue("QB_KILLS") > 0
                          ? qEnvironmentVariableIntValue("QB_KILLS")
                          : 60;
    std::mt19937 random(20090101);
    std::uniform_int_distribution<int> pause(0, 20000); // microseconds after the first write
    std::int64_t last = 0;
    int torn = 0;
    for (int k = 0; k < kills; ++k) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeUntilKilled(pipeFds[1]);
        }
        close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFds[0], &ready, 1), 1) << "kill " << k;
        close(pipeFds[0]);
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << k << ": the writer failed";
        // What a reboot does to the temp folder; the working directory stays as the kill left it.
        QDir(temp.path()).removeRecursively();
        QDir().mkpath(temp.path());

        Dictionary d(catalogue, sink, work.path());
        FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
        FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
        ASSERT_TRUE(owner.open() && items.open()) << "kill " << k;
        owner.rec().ID = 1;
        ASSERT_TRUE(owner.fetch(0));
        const std::int64_t count = items.records();
        torn += owner.rec().ITEMS != count;
        EXPECT_EQ(owner.rec().ITEMS, count) << "kill " << k;
        EXPECT_EQ(count % 3, 0) << "kill " << k;
        EXPECT_GT(count, last) << "kill " << k;
        last = count;
        for (const char* schema : {"f1", "f2"}) {
            Statement check(d.connection(), std::string("PRAGMA ") + schema + ".integrity_check");
            ASSERT_EQ(check.step(), SQLITE_ROW);
            EXPECT_EQ(check.columnText(0), QStringLiteral("ok")) << "kill " << k;
        }
    }
    std::printf("%d kills, %d torn commits, %lld items\n", kills, torn,
                static_cast<long long>(last));
    // Once the files have been written again, a later start removes every killed copy's
    // scratch files: a journal left unfinished may point to its super-journal until then.
    {
        Dictionary d(catalogue, sink, work.path());
        FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
        FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
        ASSERT_TRUE(owner.open() && items.open());
        Dictionary::Transaction tx(d);
        items.primeRecord();
        items.rec().NAME = QStringLiteral("last");
        ASSERT_TRUE(items.insert() && owner.addToCounter(1, &Owner::ITEMS, 1) && tx.commit());
    }
    {
        Dictionary d(catalogue, sink, work.path());
    }
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(work.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    EXPECT_TRUE(sink.ids().empty());
}

// A transaction that reads before it writes fails at once under a plain BEGIN when the other copy
// writes, and a writer that begins again without pause can keep the other out past the wait.
TEST_F(StoreKill, TwoCopiesWritingAtOnceTakeTurnsAndLoseNothing)
{
    addOwner();
    constexpr int kEach = 100;
    const char* names[] = {"a", "b"};
    QElapsedTimer clock;
    clock.start();
    const std::vector<int> exits =
        test::runCopiesAtOnce(2, [&](int copy, const std::function<void()>& start) {
            return addItems(names[copy], kEach, start);
        });
    EXPECT_EQ(exits, (std::vector<int>{0, 0}));
    const qint64 ms = clock.elapsed();

    Dictionary d(catalogue, sink, work.path());
    FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
    FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
    ASSERT_TRUE(owner.open() && items.open());
    owner.rec().ID = 1;
    ASSERT_TRUE(owner.fetch(0));
    EXPECT_EQ(owner.rec().ITEMS, 2 * kEach);
    EXPECT_EQ(items.records(), 2 * kEach);
    // In commit order: while both had items to add, neither kept the files for long.
    std::vector<char> order;
    items.clearRecord();
    items.set(0);
    while (items.next())
        order.push_back(items.rec().NAME.at(0).toLatin1());
    int longest = 0, run = 0, seen[2] = {0, 0};
    for (size_t i = 0; i < order.size() && seen[0] < kEach && seen[1] < kEach; ++i) {
        run = i > 0 && order[i] == order[i - 1] ? run + 1 : 1;
        longest = std::max(longest, run);
        ++seen[order[i] - 'a'];
    }
    std::printf("%d commits in %lld ms, longest run of one copy %d\n", 2 * kEach,
                static_cast<long long>(ms), longest);
    EXPECT_LE(longest, kEach / 4);
    EXPECT_TRUE(sink.ids().empty());
}

} // namespace
} // namespace qb
