// A flat file is replaced only when it was written whole.
#include "platform/flat/FixedRecordWriter.h"
#include "platform/flat/LineWriter.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace qb {
namespace {

// One text of 98 columns; with the CRLF that ends a line it makes the 100 bytes that the size
// checks below count on.
struct Row {
    QString TEXT;

    // Built once, on the first call, and kept: later calls return a reference to the same object.
    static const Layout<Row>& layout()
    {
        static const Layout<Row> l = [] {
            Layout<Row> d("Row", QStringLiteral("ROW"));
            d.text("TEXT", &Row::TEXT, 98).at(0);
            return d;
        }();
        return l;
    }
};

// Writes past this many bytes fail, as on a full disk, while the object lives.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so an object should live only around the writes that
    // are meant to fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. Ignored, it lets the write return an error (EFBIG)
        // instead, so it must be ignored before the limit is lowered.
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard one stays as it was, so the destructor can
        // raise the soft limit again without special rights.
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes back first: the old signal action must not return while writes can still
        // run into the lowered limit.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
    bool m_set = false;
};

// A file that cannot be opened gives a text of its own, so it does not compare equal to an empty
// file.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// 1000 lines of 100 bytes: more than the writer's buffers hold, so they reach the disk.
bool writeMany(LineWriter& w)
{
    for (int i = 0; i < 1000; ++i)
        if (!w.write(Row::layout(), Row{QStringLiteral("line %1").arg(i)}))
            return false;
    return true;
}

TEST(FlatWriter, AWriteThatDoesNotCompleteLeavesThePreviousFileAndNoOther)
{
    struct Case {
        const char* name;
        // Each run gets a writer already open on the path and leaves it without a successful
        // commit.
        std::function<void(LineWriter&)> run;
    } cases[] = {
        {"cancelled",
         [](LineWriter& w) {
             EXPECT_TRUE(writeMany(w));
             w.cancel();
             EXPECT_FALSE(w.commit());
         }},
        {"destroyed before commit", [](LineWriter& w) { EXPECT_TRUE(writeMany(w)); }},
        {"a record refused half-way",
         [](LineWriter& w) {
             EXPECT_TRUE(writeMany(w));
             // Latin-1 has ó but neither Ł nor ź, so this record is refused after 1000 good ones.
             EXPECT_FALSE(w.write(Row::layout(), Row{QStringLiteral("Łódź")}));
             EXPECT_TRUE(writeMany(w) == false); // nothing more is taken
             EXPECT_FALSE(w.commit());
             // The refused record is 1000 + 1. The writes and the commit tried after it do not
             // change the number.
             EXPECT_EQ(w.error().number, 1001);
         }},
        {"the disk refuses after 8 KiB",
         [](LineWriter& w) {
             // 8192 bytes hold 81 whole lines of the 1000. The limit ends with this lambda, before
             // the test reads the folder.
             FileSizeLimit limit(8192);
             ASSERT_TRUE(limit.set());
             const bool wrote = writeMany(w);
             // Buffering decides whether the refusal shows in a write or only at the commit, so
             // either will do. After a failed write the commit is not called.
             EXPECT_FALSE(wrote && w.commit());
             EXPECT_TRUE(w.error().reason.contains(QStringLiteral("cannot be written")))
                 << w.error().text().toStdString();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a file left behind can only come from that case.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("MRQREL03.001"));
        const QByteArray previous("the previous file\r\n");
        {
            // The block closes the file, and so writes out its buffer, before the writer opens the
            // same path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(previous);
        }
        {
            // The writer is destroyed at the end of this block, before the folder is looked at.
            // For the case with no commit, that destruction is the step under test.
            LineWriter w(FlatEncoding::Latin1);
            ASSERT_TRUE(w.open(path));
            c.run(w);
        }
        EXPECT_EQ(contents(path), previous);
        // Hidden files are listed too, so a temporary file whose name starts with a dot would be
        // found.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("MRQREL03.001")});
    }
}

TEST(FlatWriter, ACommittedFileReplacesThePreviousOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MRQREL03.001"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous file\r\n");
    // Closing writes out QFile's buffer; otherwise the check before the commit could find an empty
    // file.
    old.close();
    LineWriter w(FlatEncoding::Latin1);
    ASSERT_TRUE(w.open(path));
    ASSERT_TRUE(writeMany(w));
    EXPECT_EQ(contents(path), QByteArray("the previous file\r\n")); // until the commit
    ASSERT_TRUE(w.commit());
    const QByteArray bytes = contents(path);
    // 1000 lines x (98 columns + CRLF) = 100000 bytes.
    EXPECT_EQ(bytes.size(), 100000);
    EXPECT_TRUE(bytes.endsWith("line 999" + QByteArray(90, ' ') + "\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("MRQREL03.001")});
}

TEST(FlatWriter, AFileInAFolderThatIsNotThereIsNotStarted)
{
    QTemporaryDir dir;
    LineWriter w;
    EXPECT_FALSE(w.open(dir.filePath(QStringLiteral("missing/Out.prn"))));
    EXPECT_TRUE(w.error().isError());
    // After a failed open, the writer can still be called, but it refuses both the record and the
    // commit.
    EXPECT_FALSE(w.write(Row::layout(), Row{QStringLiteral("x")}));
    EXPECT_FALSE(w.commit());
}

// A write the system refuses says why (a full disk, or the system's own reason) and in which
// folder, and names the record in hand: none where the writer was writing out what it held back
// (the commit) or many records made elsewhere (append). The previous file stays.
TEST(FlatWriter, ARefusedWriteSaysWhyNamesTheFolderAndTheRecordInHand)
{
    const QByteArray record(100, 'r');
    // Each run writes until the disk refuses and returns the record number that error() must
    // name, or -1 when nothing failed.
    struct Case {
        const char* name;
        bool onSmallDisk; // else a limit on the size of files (EFBIG), which needs no root
        // The disk is filled before the writer opens. The few records of such a case are taken
        // into memory, and the failure shows only when they must go out.
        bool fillFirst;
        const char* cause;
        std::function<qint64(FixedRecordWriter&)> run;
    } cases[] = {
        {"records written one by one", true, false, "the disk is full",
         [](FixedRecordWriter& w) -> qint64 {
             // 2000 records of 100 bytes are 200000, well past the disk's 65536, so a write must
             // fail within the loop. Records are numbered from 1, hence i + 1.
             for (int i = 0; i < 2000; ++i)
                 if (!w.write(Row::layout(), Row{QStringLiteral("row %1").arg(i)}))
                     return i + 1;
             return -1;
         }},
        {"records made elsewhere", true, false, "the disk is full",
         [&record](FixedRecordWriter& w) -> qint64 {
             // A first record through write(), whose number must not stay behind.
             if (!w.write(Row::layout(), Row{QStringLiteral("header")}))
                 return 1;
             // The header is record 1, so the loop starts at 1: a refusal at i = 1 is record 2.
             for (int i = 1; i < 2000; ++i)
                 if (!w.writeRecord(record))
                     return i + 1;
             return -1;
         }},
        {"a block of records made elsewhere", true, false, "the disk is full",
         [&record](FixedRecordWriter& w) -> qint64 {
             if (!w.write(Row::layout(), Row{QStringLiteral("header")}))
                 return 1;
             // 0 means that the error names no record. The number of the header, written just
             // before, must not appear in it.
             return w.append(record.repeated(2000)) ? -1 : 0;
         }},
        {"the records held back, at the commit", true, true, "the disk is full",
         [&record](FixedRecordWriter& w) -> qint64 {
             for (int i = 0; i < 3; ++i)
                 if (!w.writeRecord(record))
                     return i + 1;
             // The three records, 300 bytes, are still held back and go out only here. The commit
             // after the run is then a second one, and must fail too.
             return w.commit() ? -1 : 0;
         }},
        {"a record written over, after records held back", true, true, "the disk is full",
         [&record](FixedRecordWriter& w) -> qint64 {
             for (int i = 0; i < 3; ++i)
                 if (!w.writeRecord(record))
                     return i + 1;
             // The records held back have to go out before one can be written over, so the failure
             // is theirs and names no record.
             return w.rewriteRecord(0, record) ? -1 : 0;
         }},
        {"a file size limit", false, false, "File too large",
         [&record](FixedRecordWriter& w) -> qint64 {
             FileSizeLimit limit(64 * 1024);
             // -2 is below 0 as well, so a limit that cannot be set stops the test instead of
             // passing for a refused write.
             if (!limit.set())
                 return -2;
             for (int i = 0; i < 2000; ++i)
                 if (!w.writeRecord(record))
                     return i + 1;
             return -1;
         }},
    };
    QStringList notTried;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the writer, so the writer is destroyed first, while its disk is still
        // there.
        std::optional<test::SmallDisk> disk;
        QTemporaryDir dir;
        QString folder = dir.path();
        if (c.onSmallDisk) {
            disk.emplace(64 * 1024);
            if (!disk->ok()) {
                notTried << QString::fromLatin1(c.name);
                continue;
            }
            folder = disk->path();
        }
        const QString path = QDir(folder).filePath(QStringLiteral("T5RCTTAX.001"));
        const QByteArray previous("the previous file");
        {
            // Written before the disk is filled, when there is still room for it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(previous) == previous.size());
        }
        if (c.fillFirst) {
            // A case with fillFirst must also have onSmallDisk, or disk is empty here and must not
            // be dereferenced.
            ASSERT_TRUE(disk->fill());
        }
        FixedRecordWriter w(100, FlatEncoding::Latin1);
        ASSERT_TRUE(w.open(path));
        const qint64 number = c.run(w);
        ASSERT_GE(number, 0) << "the write did not fail";
        EXPECT_FALSE(w.commit());
        const QString reason =
            QStringLiteral("the file cannot be written in %1: %2").arg(folder, c.cause);
        // With number 3 the text is "record 3: the file cannot be written in ..."; with 0 it
        // starts at "the file".
        const QString expected =
            number == 0 ? reason : QStringLiteral("record %1: %2").arg(number).arg(reason);
        EXPECT_EQ(w.error().text().toStdString(), expected.toStdString());
        if (disk)
            disk->empty();
        EXPECT_EQ(contents(path), previous);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("T5RCTTAX.001")});
    }
    if (notTried.size() == qsizetype(std::size(cases)))
        GTEST_SKIP() << "no case could be set up here";
    // Cases left out do not fail the test, so they are named in its output.
    if (!notTried.isEmpty())
        std::cout << "not tried here (a small disk needs root): "
                  << notTried.join(QStringLiteral(", ")).toStdString() << "\n";
}

} // namespace
} // namespace qb
