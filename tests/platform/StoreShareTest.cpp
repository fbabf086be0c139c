// A data directory shared as a firm shares it: files replaced under a copy that reads them, files
// made by one operator and written by another, a disk that fills.
#include "platform/store/FileManager.h"
#include "platform/store/WriteLock.h"
#include "support/OwnerItems.h"
#include "support/RecordingSink.h"
#include "support/SmallDisk.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace qb {
namespace {

using test::Item;
using test::Owner;

class StoreShare : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid() && data.isValid());
        test::addOwnerItems(catalogue, data.path());
    }

    QString itemFile() const { return data.filePath(QStringLiteral("ITEM.TPS")); }

    // Adds `count` items to the item file, as one commit.
    void addItems(int count)
    {
        Dictionary d(catalogue, sink, work.path(), data.path());
        FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
        ASSERT_TRUE(items.open());
        Dictionary::Transaction tx(d, {items.label()});
        const std::int64_t first = items.records();
        for (int i = 0; i < count; ++i) {
            items.primeRecord();
            items.rec().NAME = QString::number(first + i);
            ASSERT_TRUE(items.insert());
        }
        ASSERT_TRUE(tx.commit());
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Writes over the file in place, as a copy of a backup over it does.
    static bool copyOver(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }

    // A copy that reads every item through the store until its pipe closes, and tells each
    // change of what it reads: the number of items, or -1 for a read that failed.
    [[noreturn]] void readUntilStopped(int tellFd, int stopFd)
    {
        test::RecordingSink messages;
        Dictionary d(catalogue, messages, work.path(), data.path());
        FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
        if (!items.open())
            _exit(2);
        std::int32_t told = -2;
        for (;;) {
            pollfd stop{stopFd, POLLIN, 0};
            if (poll(&stop, 1, 0) > 0)
                _exit(0);
            KeyRead r;
            r.limit = 100000;
            const std::vector<Row> rows = d.read(items.label(), r, true);
            const std::int32_t now =
                d.lastError().message != 0 ? -1 : static_cast<std::int32_t>(rows.size());
            if (now != told && write(tellFd, &now, sizeof now) != sizeof now)
                _exit(3);
            told = now;
        }
    }

    QTemporaryDir work, data;
    Catalogue catalogue;
    test::RecordingSink sink;
};

// Waits until the reader tells one of `wanted`; false when it does not within 5 s.
bool readerTells(int fd, const std::vector<std::int32_t>& wanted)
{
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(deadline.remainingTime())) <= 0)
            return false;
        std::int32_t n = 0;
        if (read(fd, &n, sizeof n) != sizeof n)
            return false;
        if (std::find(wanted.begin(), wanted.end(), n) != wanted.end())
            return true;
    }
    return false;
}

// A backup copied over a file, or a file cut short, under a copy that reads it: the reader
// reports an error or reads the new file, and never dies.
TEST_F(StoreShare, AFileReplacedOrCutShortUnderAReaderIsReadAgainNeverFatal)
{
    addItems(1000);
    const QByteArray smaller = bytesOf(itemFile());
    addItems(1000);
    const QByteArray larger = bytesOf(itemFile());
    ASSERT_GT(larger.size(), smaller.size());

    const struct {
        const char* name;
        std::function<bool()> change;
        std::vector<std::int32_t> reads; // what the reader may read of the changed file
    } cases[] = {
        {"a backup copied over it", [&] { return copyOver(itemFile(), smaller); }, {1000}},
        {"cut to nothing", [&] { return QFile::resize(itemFile(), 0); }, {-1}},
        {"cut in half",
         [&] { return QFile::resize(itemFile(), larger.size() / 2); },
         {-1, 1000, 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int tell[2], stop[2];
        ASSERT_EQ(pipe(tell), 0);
        ASSERT_EQ(pipe(stop), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(tell[0]);
            close(stop[1]);
            readUntilStopped(tell[1], stop[0]);
        }
        close(tell[1]);
        close(stop[0]);
        EXPECT_TRUE(readerTells(tell[0], {2000}));
        for (int round = 0; round < 20; ++round) {
            ASSERT_TRUE(c.change()) << "round " << round;
            EXPECT_TRUE(readerTells(tell[0], c.reads)) << "round " << round;
            ASSERT_TRUE(copyOver(itemFile(), larger)) << "round " << round;
            EXPECT_TRUE(readerTells(tell[0], {2000})) << "round " << round << ": not read again";
        }
        close(stop[1]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << (WIFSIGNALED(status) ? "the reader died of signal " : "the reader ended with ")
            << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        close(tell[0]);
    }
}

// One operator makes the files, another writes them, each with an umask of their own: the files
// take the permissions of the folder the group shares.
TEST_F(StoreShare, TheSecondOperatorWritesWhatTheFirstCreated)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing user needs root";
    const struct {
        mode_t first, second;
    } cases[] = {{022, 002}, {002, 022}, {077, 022}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.first << " then " << c.second);
        QTemporaryDir shared;
        const QByteArray folder = QFile::encodeName(shared.path());
        ASSERT_TRUE(chown(folder.constData(), 0, test::kGroup) == 0 &&
                    chmod(folder.constData(), 02770) == 0);
        Catalogue files;
        test::addOwnerItems(files, shared.path());
        // Each writes an item and the owner's count; answers how many items it found first.
        const auto write = [&](uid_t uid, mode_t mask) {
            return test::asUser<int>(uid, mask, [&]() -> int {
                QTemporaryDir own;
                test::RecordingSink messages;
                Dictionary d(files, messages, own.path(), shared.path());
                FileManager<Owner> owner(d, QStringLiteral("Owner"), Owner::layout());
                FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
                if (!owner.open() || !items.open() || d.isReadOnly(owner.label()) ||
                    d.isReadOnly(items.label()))
                    return -1;
                Dictionary::Transaction tx(d, {items.label(), owner.label()});
                if (owner.records() == 0) {
                    owner.primeRecord();
                    if (!owner.insert())
                        return -2;
                }
                const int found = static_cast<int>(items.records());
                items.primeRecord();
                items.rec().NAME = QStringLiteral("%1-%2").arg(uid).arg(found);
                if (!tx.ok() || !items.insert() || !owner.addToCounter(1, &Owner::ITEMS, 1) ||
                    !tx.commit() || !messages.ids().empty())
                    return -3;
                return found;
            });
        };
        EXPECT_EQ(write(test::kFirstUser, c.first), std::optional<int>(0));
        EXPECT_EQ(write(test::kSecondUser, c.second), std::optional<int>(1));
        EXPECT_EQ(write(test::kFirstUser, c.first), std::optional<int>(2));
    }
}

// A full disk during a write says so and names the folder; what was there stays, and the write
// goes through once there is room again.
TEST_F(StoreShare, AFullDiskSaysSoAndNamesTheFolder)
{
    test::SmallDisk disk(512 * 1024);
    if (!disk.ok())
        GTEST_SKIP() << "mounting a small disk needs root";
    Catalogue files;
    test::addOwnerItems(files, disk.path());
    Dictionary d(files, sink, work.path(), disk.path());
    FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
    ASSERT_TRUE(items.open());
    items.primeRecord();
    items.rec().NAME = QStringLiteral("kept");
    ASSERT_TRUE(items.insert());
    ASSERT_TRUE(disk.fill());
    sink.clear();
    bool refused = false;
    // The first writes may still fit in pages the file has.
    for (int i = 0; i < 200 && !refused; ++i) {
        items.primeRecord();
        items.rec().NAME = QStringLiteral("n%1").arg(i);
        refused = !items.insert();
    }
    ASSERT_TRUE(refused);
    ASSERT_FALSE(sink.shown().empty());
    const QString text = sink.shown().back().args.errorText;
    EXPECT_TRUE(text.contains(QStringLiteral("The disk is full"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(disk.path()))) << text.toStdString();
    disk.empty();
    items.primeRecord();
    items.rec().NAME = QStringLiteral("later");
    EXPECT_TRUE(items.insert());
    items.rec().NAME = QStringLiteral("kept");
    EXPECT_TRUE(items.fetch(1));
}

// A user reading a message box while the turn is taken keeps every other copy from writing:
// what a write meets inside a transaction is shown once the transaction has given its turns back,
// in order, and a question is still asked when it is met.
TEST_F(StoreShare, AMessageMetInsideATransactionIsShownOnceItsTurnsAreFree)
{
    // A user who looks, while each box is up, whether another copy could write the item file.
    class Looking : public test::RecordingSink {
    public:
        explicit Looking(QString file) : m_turn(file) {}
        Answer report(int id, const MessageArgs& args) override
        {
            const bool free = m_turn.lock(QDeadlineTimer(0));
            m_turn.unlock();
            freeWhenShown.push_back(free);
            return RecordingSink::report(id, args);
        }
        std::vector<bool> freeWhenShown;

    private:
        WriteLock m_turn;
    } looking(itemFile());
    addItems(1);
    Dictionary d(catalogue, looking, work.path(), data.path());
    FileManager<Item> items(d, QStringLiteral("Item"), Item::layout());
    ASSERT_TRUE(items.open());
    {
        Dictionary::Transaction tx(d, {items.label()});
        for (int i = 0; i < 2; ++i) {
            items.primeRecord();
            items.rec().NAME = QStringLiteral("0"); // on file already
            EXPECT_FALSE(items.insert());
        }
        EXPECT_TRUE(looking.ids().empty()) << "shown while the transaction holds the turn";
        // A question waits for its answer: it is never answered for the user.
        EXPECT_EQ(d.sink().report(Msg::ConfirmDelete, MessageArgs{}), Answer::Yes);
        EXPECT_EQ(looking.ids(), std::vector<int>{Msg::ConfirmDelete});
    }
    EXPECT_EQ(looking.ids(),
              (std::vector<int>{Msg::ConfirmDelete, Msg::DuplicateKey, Msg::DuplicateKey}));
    EXPECT_EQ(looking.freeWhenShown, (std::vector<bool>{false, true, true}));
}

// A copy that was killed leaves its scratch files and the record of its unfinished commit; a
// start removes them only when no journal can still point to that record: a journal in a folder
// that is away, or that this user may not see into, keeps it.
TEST_F(StoreShare, AKilledCopysCommitRecordIsKeptWhileAJournalMayPointToIt)
{
    QTemporaryDir elsewhere;
    const struct {
        const char* name;
        QString journal; // the journal the record lists
        bool kept;
    } cases[] = {
        {"its journal's folder is away", QStringLiteral("/qb-away-folder/ITEM.TPS-journal"), true},
        {"its journal is gone", elsewhere.filePath(QStringLiteral("ITEM.TPS-journal")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString scratch = work.filePath(QStringLiteral("qb09-scratch-host-1-AbCdEf"));
        const QString record = scratch + QStringLiteral(".db-mj0A1B2C3D");
        for (const QString& f :
             {scratch + QStringLiteral(".lock"), scratch + QStringLiteral(".db")})
            ASSERT_TRUE(copyOver(f, {}));
        ASSERT_TRUE(copyOver(record, c.journal.toUtf8() + '\0'));
        {
            Dictionary d(catalogue, sink, work.path());
        }
        EXPECT_EQ(QFile::exists(record), c.kept);
        EXPECT_EQ(QFile::exists(scratch + QStringLiteral(".db")), c.kept);
    }
}

} // namespace
} // namespace qb
