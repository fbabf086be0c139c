// A commit across two files survives a kill at any moment, whatever becomes of the temp folder,
// and two copies committing across the same files at once neither fail nor lose a commit.
#include "platform/store/FileManager.h"
#include "support/Copies.h"
#include "support/OwnerItems.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>
#include <grp.h>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::Item;
using test::Owner;

// What the next opener finds after a kill.
struct Found {
    std::int64_t counter = -1; // the owner's count of items
    std::int64_t items = -1;   // the items on file
    bool intact = false;       // both files pass SQLite's integrity check
};

// Who opens the files first after a kill.
enum class NextOpener {
    SameUser,
    OtherUser,      // another operator, whose working folder is not the writer's
    DataFolderAway, // the same user, starting while the data folder is away for a moment
};

class StoreKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid() && data.isValid() && temp.isValid() && otherWork.isValid());
        test::addOwnerItems(catalogue, data.path());
    }

    // The data folder shared by the operators' group, each operator's working folder their own.
    bool shareBetweenUsers()
    {
        if (geteuid() != 0)
            return false;
        const auto own = [](const QTemporaryDir& dir, uid_t uid, gid_t gid, mode_t mode) {
            const QByteArray path = QFile::encodeName(dir.path());
            return chown(path.constData(), uid, gid) == 0 && chmod(path.constData(), mode) == 0;
        };
        // As a firm shares a data folder that one operator started alone.
        for (const QString& name : QDir(data.path()).entryList(QDir::Files)) {
            const QByteArray path = QFile::encodeName(data.filePath(name));
            if (chown(path.constData(), 0, test::kGroup) != 0 || chmod(path.constData(), 0660) != 0)
                return false;
        }
        return own(data, 0, test::kGroup, 02770) &&
               own(work, test::kFirstUser, test::kGroup, 0700) &&
               own(otherWork, test::kSecondUser, test::kGroup, 0700) && own(temp, 0, 0, 01777);
    }

    // Adds items with the owner's count, three to a commit, until killed.
    [[noreturn]] void writeUntilKilled(int readyFd, bool asFirstUser)
    {
        if (asFirstUser && !test::becomeUser(test::kFirstUser))
            _exit(6);
        qputenv("TMPDIR", temp.path().toUtf8());
        Dictionary d(catalogue, sink, work.path(), data.path());
        FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
        FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
        if (!owner.open() || !items.open())
            _exit(2);
        std::int64_t n = items.records();
        for (bool first = true;; first = false) {
            Dictionary::Transaction tx(d, {items.label(), owner.label()});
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
        Dictionary d(catalogue, sink, work.path(), data.path());
        FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
        FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
        ASSERT_TRUE(owner.open() && items.open());
        owner.primeRecord();
        ASSERT_TRUE(owner.insert());
    }

    // Opens the files as a copy starting now does, and reads what it finds.
    Found openAndCount(const QString& workFolder, MessageSink& messages)
    {
        Found found;
        Dictionary d(catalogue, messages, workFolder, data.path());
        FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
        FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
        if (!owner.open() || !items.open())
            return found;
        owner.rec().ID = 1;
        if (!owner.fetch(0))
            return found;
        found.counter = owner.rec().ITEMS;
        found.items = items.records();
        found.intact = true;
        for (const char* schema : {"f1", "f2"}) {
            Statement check(d.connection(), std::string("PRAGMA ") + schema + ".integrity_check");
            found.intact &= check.step() == SQLITE_ROW && check.columnText(0) == u"ok";
        }
        return found;
    }

    Found nextOpen(NextOpener who)
    {
        if (who == NextOpener::OtherUser) {
            const auto found = test::asUser<Found>(test::kSecondUser, 022, [this] {
                test::RecordingSink own;
                return openAndCount(otherWork.path(), own);
            });
            return found.value_or(Found{});
        }
        if (who == NextOpener::DataFolderAway) {
            const QString away = data.path() + QStringLiteral("-away");
            if (!QDir().rename(data.path(), away))
                return Found{};
            {
                test::RecordingSink ignored;
                Dictionary d(catalogue, ignored, work.path(), data.path());
                FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
                EXPECT_FALSE(owner.open());
            }
            if (!QDir().rename(away, data.path()))
                return Found{};
        }
        return openAndCount(work.path(), sink);
    }

    // Adds `count` items, each in a transaction that reads the owner's count and writes it back
    // one more, as fast as it can once every copy is ready. Returns the step that failed, or 0.
    int addItems(const char* who, int count, const std::function<void()>& start)
    {
        Dictionary d(catalogue, sink, work.path(), data.path());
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

    QStringList leftIn(const QTemporaryDir& dir) const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir work, data, temp, otherWork;
    Catalogue catalogue;
    test::RecordingSink sink;
};

// Whoever opens the files next recovers the commit a kill cut short: another operator, whose
// working folder the writer's is not, or the same user while the data folder is away a moment.
TEST_F(StoreKill, ACommitAcrossTwoFilesIsWholeOrAbsentAfterAKill)
{
    const int kills = qEnvironmentVariableIntValue("QB_KILLS") > 0
                          ? qEnvironmentVariableIntValue("QB_KILLS")
                          : 100;
    const struct {
        const char* name;
        NextOpener next;
    } cases[] = {
        {"same user", NextOpener::SameUser},
        {"another user", NextOpener::OtherUser},
        {"data folder away, then back", NextOpener::DataFolderAway},
    };
    addOwner();
    std::mt19937 random(20090101);
    std::uniform_int_distribution<int> pause(0, 20000); // microseconds after the first write
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool otherUser = c.next == NextOpener::OtherUser;
        if (otherUser && !shareBetweenUsers()) {
            std::printf("%s: skipped, changing user needs root\n", c.name);
            continue;
        }
        std::int64_t last = openAndCount(work.path(), sink).items;
        const std::int64_t first = last;
        int torn = 0, damaged = 0;
        for (int k = 0; k < kills; ++k) {
            int pipeFds[2];
            ASSERT_EQ(pipe(pipeFds), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(pipeFds[0]);
                writeUntilKilled(pipeFds[1], otherUser);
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
            // What a reboot does to the temp folder; the other folders stay as the kill left them.
            QDir(temp.path()).removeRecursively();
            QDir().mkpath(temp.path());
            chmod(QFile::encodeName(temp.path()).constData(), 01777);

            const Found found = nextOpen(c.next);
            ASSERT_GE(found.items, 0) << "kill " << k << ": the files could not be opened";
            torn += found.counter != found.items;
            damaged += !found.intact;
            EXPECT_EQ(found.counter, found.items) << "kill " << k;
            EXPECT_EQ((found.items - first) % 3, 0) << "kill " << k;
            EXPECT_GT(found.items, last) << "kill " << k;
            EXPECT_TRUE(found.intact) << "kill " << k;
            last = found.items;
        }
        std::printf("%s: %d kills, %d torn commits, %d damaged files, %lld items\n", c.name, kills,
                    torn, damaged, static_cast<long long>(last));
        // Once the files have been written again, a later start removes every killed copy's
        // scratch files: a journal left unfinished may point to its super-journal until then.
        {
            Dictionary d(catalogue, sink, work.path(), data.path());
            FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
            FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
            ASSERT_TRUE(owner.open() && items.open());
            Dictionary::Transaction tx(d, {items.label(), owner.label()});
            items.primeRecord();
            items.rec().NAME = QStringLiteral("last%1").arg(static_cast<int>(c.next));
            ASSERT_TRUE(items.insert() && owner.addToCounter(1, &Owner::ITEMS, 1) && tx.commit());
        }
        {
            Dictionary d(catalogue, sink, work.path(), data.path());
        }
        EXPECT_TRUE(leftIn(work).isEmpty()) << leftIn(work).join(u' ').toStdString();
        const QStringList dataFiles = leftIn(data);
        EXPECT_EQ(dataFiles,
                  (QStringList{"ITEM.TPS", "ITEM.TPS.wlock", "OWNER.TPS", "OWNER.TPS.wlock"}))
            << dataFiles.join(u' ').toStdString();
        EXPECT_TRUE(sink.ids().empty());
    }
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
