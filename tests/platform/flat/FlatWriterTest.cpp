// A flat file is replaced only when it was written whole.
#include "platform/flat/LineWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace qb {
namespace {

struct Row {
    QString TEXT;

    static const Layout<Row>& layout()
    {
        static const Layout<Row> l = [] {
            Layout<Row> d("Row", QStringLiteral("ROW"));
            // 98 characters and the CRLF that ends the line make 100 bytes, the size the byte
            // counts below rest on.
            d.text("TEXT", &Row::TEXT, 98).at(0);
            return d;
        }();
        return l;
    }
};

// Writes past this many bytes fail, as on a full disk, while the object lives.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so keep the object's life to the writes it is meant
    // for.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // A write past the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write fails with an error instead, so this comes before the limit is
        // lowered.
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // The soft limit alone is lowered; the hard one stays, so that the destructor may raise it
        // again without privileges.
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
    bool m_set = false;
};

QByteArray contents(const QString& path)
{
    QFile f(path);
    // A missing file gives a text of its own, so it is not mistaken for an empty one.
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
             // Ł is not in Latin-1. By now 100,000 bytes were taken, and the one refused record
             // makes the later writes and the commit fail.
             EXPECT_FALSE(w.write(Row::layout(), Row{QStringLiteral("Łódź")}));
             EXPECT_TRUE(writeMany(w) == false); // nothing more is taken
             EXPECT_FALSE(w.commit());
             EXPECT_EQ(w.error().number, 1001);
         }},
        {"the disk refuses after 8 KiB",
         [](LineWriter& w) {
             // Falls well short of the 100,000 bytes. The limit ends with this function, before
             // the caller reads the folder.
             FileSizeLimit limit(8192);
             ASSERT_TRUE(limit.set());
             const bool wrote = writeMany(w);
             // The writer has buffers, so the failure may show in a write or only at the commit;
             // when writeMany() fails, commit() is not called.
             EXPECT_FALSE(wrote && w.commit());
             EXPECT_TRUE(w.error().reason.contains(QStringLiteral("cannot be written")))
                 << w.error().text().toStdString();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("MRQREL03.001"));
        const QByteArray previous("the previous file\r\n");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(previous);
        }
        {
            // The block destroys the writer before the folder is checked, since one that was not
            // committed may clear up its unfinished file only then.
            LineWriter w(FlatEncoding::Latin1);
            ASSERT_TRUE(w.open(path));
            c.run(w);
        }
        EXPECT_EQ(contents(path), previous);
        // Hidden files are listed too, so a leftover temporary file in this folder is found even
        // under a dotted name.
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
    old.close();
    LineWriter w(FlatEncoding::Latin1);
    ASSERT_TRUE(w.open(path));
    ASSERT_TRUE(writeMany(w));
    EXPECT_EQ(contents(path), QByteArray("the previous file\r\n")); // until the commit
    ASSERT_TRUE(w.commit());
    const QByteArray bytes = contents(path);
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
    // After a failed open the writer can still be called, and refuses.
    EXPECT_FALSE(w.write(Row::layout(), Row{QStringLiteral("x")}));
    EXPECT_FALSE(w.commit());
}

} // namespace
} // namespace qb
