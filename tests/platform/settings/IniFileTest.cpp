/*
 * Checks IniFile against real files: what it reads, which bytes a write or removal changes, what
 * it refuses, how it reports failures, and how writers share one file. Most tests put exact bytes
 * in a temporary folder, act through an IniFile, then compare the raw bytes on disk, so a changed
 * line ending, blank or neighbouring line shows. The failure test imposes a cause, checks the
 * message and the old content, lifts the cause and writes again with the same object. The last
 * tests have processes and then threads write to one path, each writer through its own IniFile,
 * and count the keys that survive.
 */
#include "platform/settings/IniFile.h"

#include "platform/store/WriteLock.h"
#include "support/FolderRights.h"
#include "support/SmallDisk.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace qb {
namespace {

// GoogleTest builds a new fixture for each test, so tests never see one another's files and may
// reuse the default name.
class IniFileTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return dir.filePath(name); }

    // Opening for writing truncates a file already there. The local QFile is closed and flushed on
    // return, so the bytes are on disk before the caller builds an IniFile from the returned path.
    QString fileWith(const QByteArray& bytes, const QString& name = QStringLiteral("qb.ini")) const
    {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A file that is missing or cannot be opened gives an empty array, just as an empty file does.
    // A comparison with expected bytes that are not empty therefore fails in both cases.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Deletes the folder and its contents when the fixture is destroyed, which needs the folder to
    // be writable again by then.
    QTemporaryDir dir;
};

TEST_F(IniFileTest, ReadsValuesByProfileRules)
{
    const IniFile ini(fileWith("Orphan=before any section\n"
                               "; comment=not a key\n"
                               "  [Paths]  \n"
                               "DataDir = C:\\data\\\n"
                               "Home=/home/a b/\n"
                               "Trail=value \t \n"
                               "Eq=a=b=c\n"
                               "dup=first\n"
                               "DUP=second\n"
                               "Empty=\n"
                               "[\xc3\x89t\xc3\xa9]\n"
                               "Cl\xc3\xa9=oui\n"
                               "[paths]\n"
                               "Late=in a duplicate section\n"));
    // The value is what follows the first equals sign, trimmed: "Eq=a=b=c" gives "a=b=c". Names
    // match without regard to case, accented letters included. The first of two equal keys wins,
    // and so does the first of two equal sections, which is why "Late" is not found. A key that is
    // present but empty gives an empty string, not the default.
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"paths", "DATADIR", "C:\\data\\"},
        {"PATHS", "home", "/home/a b/"},
        {"Paths", "Trail", "value"},
        {"Paths", "Eq", "a=b=c"},
        {"Paths", "Dup", "first"},
        {"Paths", "Empty", ""},
        {"\xc3\xa9T\xc3\x89", "CL\xc3\x89", "oui"},
        {"Paths", "Missing", "default"},
        {"Missing", "DataDir", "default"},
        {"Paths", "Orphan", "default"},
        {"Paths", "Cl\xc3\xa9", "default"},
        {"Paths", "Late", "default"},
        {"Paths", "; comment", "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.read(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                           QStringLiteral("default")),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
}

TEST_F(IniFileTest, ReadIntTakesTheLeadingInteger)
{
    const IniFile ini(fileWith("[N]\n"
                               "plain=42\n"
                               "blanks=   17\n"
                               "negative=-5\n"
                               "plus=+8\n"
                               "suffix=12abc\n"
                               "text=abc\n"
                               "sign=-\n"
                               "spacedSign=- 3\n"
                               "empty=\n"
                               "huge=99999999999\n"
                               "hugeNegative=-99999999999\n"));
    // Three outcomes must stay apart. A missing key or an empty value gives the caller's default,
    // 99; text with no leading number gives 0, also when a blank parts the sign from its digits; a
    // number outside the range of int stops at INT_MAX or INT_MIN instead of wrapping.
    struct Case {
        const char* key;
        int expected;
    } cases[] = {
        {"plain", 42},  {"blanks", 17},  {"negative", -5},  {"plus", 8},
        {"suffix", 12}, {"text", 0},     {"sign", 0},       {"spacedSign", 0},
        {"empty", 99},  {"missing", 99}, {"huge", INT_MAX}, {"hugeNegative", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.readInt(QStringLiteral("n"), QString::fromUtf8(c.key), 99), c.expected)
            << c.key;
}

TEST_F(IniFileTest, WriteChangesOnlyWhatItMust)
{
    struct Case {
        // Also used as the file's name, so two cases must not share one and none may hold a slash.
        const char* name;
        const char* original; // nullptr: no file
        const char* section;
        const char* key;
        const char* value;
        const char* expected;
    } cases[] = {
        {"replaces the value, keeps the rest and CRLF",
         "; QB settings\r\nTop=1\r\n[Paths]\r\nDataDir = C:\\old\\\r\nOther=1\r\n\r\n"
         "[Unknown]\r\nfoo=bar\r\n",
         "paths", "datadir", "D:\\new\\",
         "; QB settings\r\nTop=1\r\n[Paths]\r\nDataDir = D:\\new\\\r\nOther=1\r\n\r\n"
         "[Unknown]\r\nfoo=bar\r\n"},
        {"appends a key after the section's last line", "[A]\nx=1\n; note\n\n[B]\ny=2\n", "a",
         "New", "v", "[A]\nx=1\n; note\nNew=v\n\n[B]\ny=2\n"},
        {"appends a section with the file's line endings", "[A]\r\nx=1\r\n", "Settings", "k", "w",
         "[A]\r\nx=1\r\n\r\n[Settings]\r\nk=w\r\n"},
        {"ends an unterminated last line", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"key into a header-only last section", "[A]\nx=1\n[B]", "b", "k", "v",
         "[A]\nx=1\n[B]\nk=v\n"},
        {"creates the file", nullptr, "S", "k", "v", "[S]\nk=v\n"},
        {"first duplicate wins", "[A]\nk=1\nK=2\n", "A", "k", "3", "[A]\nk=3\nK=2\n"},
        {"value written verbatim", "[A]\n", "A", "k", " a=b;c \"q\" ", "[A]\nk= a=b;c \"q\" \n"},
    };
    for (const auto& c : cases) {
        const QString path = pathOf(QString::fromUtf8(c.name));
        // Without original bytes nothing is created, and the write itself has to make the file.
        if (c.original)
            fileWith(c.original, QString::fromUtf8(c.name));
        IniFile ini(path);
        EXPECT_TRUE(ini.write(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                              QString::fromUtf8(c.value)))
            << c.name << ": " << ini.lastError().toStdString();
        EXPECT_EQ(contents(path), QByteArray(c.expected)) << c.name;
    }
}

TEST_F(IniFileTest, RemoveDropsEveryLineOfTheKey)
{
    // The key stands twice, as k and K. Since the first duplicate wins on reading, dropping only
    // "k=1" would bring "K=3" into view instead of making the key absent. The k of section B must
    // survive.
    const QString path = fileWith("[A]\nk=1\nj=2\nK=3\n[B]\nk=4\n");
    IniFile ini(path);
    EXPECT_TRUE(ini.remove(QStringLiteral("a"), QStringLiteral("k")));
    EXPECT_EQ(contents(path), QByteArray("[A]\nj=2\n[B]\nk=4\n"));
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("gone")),
              QStringLiteral("gone"));
    // Removing what is not there counts as success and leaves the bytes alone, whether the key or
    // the whole section is absent.
    EXPECT_TRUE(ini.remove(QStringLiteral("A"), QStringLiteral("absent")));
    EXPECT_TRUE(ini.remove(QStringLiteral("Absent"), QStringLiteral("k")));
    EXPECT_EQ(contents(path), QByteArray("[A]\nj=2\n[B]\nk=4\n"));
}

TEST_F(IniFileTest, ListsSectionsAndKeysAsSpelled)
{
    // Holds what the lists must leave out: a comment with an equals sign, a line without one, X as
    // a repeat of x, and z, which stands in a second Alpha section. Names come back trimmed and in
    // their first spelling.
    const IniFile ini(fileWith("[Alpha]\n x = 1\n; c=4\nnovalue\nX=2\nYes=3\n[beta]\n"
                               "[ALPHA]\nz=4\n"));
    EXPECT_EQ(ini.sections(), (QStringList{"Alpha", "beta"}));
    EXPECT_EQ(ini.keys(QStringLiteral("alpha")), (QStringList{"x", "Yes"}));
    EXPECT_EQ(ini.keys(QStringLiteral("missing")), QStringList());
}

TEST_F(IniFileTest, RefusesWritesThatWouldCorruptTheFile)
{
    const QByteArray original("[A]\nk=1\n");
    const QString path = fileWith(original);
    // Written as they are, these would read back as something else: a line break in the value
    // starts a new line, "a=b" would be key "a", "[x" a header, ";k" a comment, and "a]b" would
    // end its header early. Empty section and key names are refused too.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"A", "k", "two\nlines"}, {"A", "k", "cr\rhere"}, {"A", "a=b", "v"}, {"A", "[x", "v"},
        {"A", "", "v"},           {"A", ";k", "v"},       {"a]b", "k", "v"}, {"", "k", "v"},
    };
    for (const auto& c : cases) {
        IniFile ini(path);
        EXPECT_FALSE(ini.write(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                               QString::fromUtf8(c.value)))
            << c.section << "/" << c.key;
        EXPECT_FALSE(ini.lastError().isEmpty()) << c.section << "/" << c.key;
    }
    // One check after the loop is enough, since all the cases aim at the same file and none may
    // change it.
    EXPECT_EQ(contents(path), original);
}

TEST_F(IniFileTest, WriteCreatesTheMissingFolder)
{
    const QString path = pathOf(QStringLiteral("Olvex/deeper/qb.ini"));
    IniFile ini(path);
    ASSERT_TRUE(ini.writeInt(QStringLiteral("S"), QStringLiteral("n"), -12))
        << ini.lastError().toStdString();
    // Read through a new object, so the value comes from the disk, and in the other case, so the
    // lookup is tried as well.
    EXPECT_EQ(IniFile(path).readInt(QStringLiteral("s"), QStringLiteral("N"), 0), -12);
}

TEST_F(IniFileTest, FailedWriteReportsAndLeavesNoFile)
{
    // A plain file stands where the settings folder would have to be. That makes the write fail
    // even for a user whose rights override permissions.
    fileWith("not a folder", QStringLiteral("afile"));
    IniFile ini(pathOf(QStringLiteral("afile/x.ini")));
    EXPECT_FALSE(ini.write(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(ini.lastError().isEmpty());
    // Hidden entries are listed too, so a temporary or lock file left by the failed write would
    // show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"afile"});
    EXPECT_EQ(contents(pathOf(QStringLiteral("afile"))), QByteArray("not a folder"));
}

// Where a failing write is tried, and what its cause holds while it lasts.
struct Place {
    QString folder;
    QString file;
    // Not owned, and set only for the cases that run on a small disk; it is null for the others,
    // so their functions must not use it.
    test::SmallDisk* disk = nullptr;
    std::unique_ptr<WriteLock> other;
};

// Each way a write can fail says why and where, keeps the old file, and leaves nothing behind
// that stops the next write once the cause is gone.
TEST_F(IniFileTest, FailedWriteSaysWhyAndKeepsTheOldFile)
{
    const auto rw = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    struct Case {
        const char* name;
        bool onSmallDisk;
        std::function<bool(Place&)> impose; // false where it does not bite
        std::function<void(Place&)> lift;
        const char* expected; // {file}, {folder}: the settings file and its folder
    } cases[] = {
        {"read-only folder", false,
         [](Place& p) {
             // Changing the permissions proves nothing by itself, since root ignores them. The
             // case counts only if the folder then really refuses a new file.
             return QFile::setPermissions(p.folder,
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner) &&
                    test::refusesNewFiles(p.folder);
         },
         [rw](Place& p) { QFile::setPermissions(p.folder, rw | QFileDevice::ExeOwner); },
         "Cannot write {file}: the folder {folder} is read-only"},
        {"read-only file", false,
         [](Place& p) {
             // Append asks for the right to write without truncating, so the probe leaves the old
             // content whole even where the opening succeeds.
             return QFile::setPermissions(p.file, QFileDevice::ReadOwner) &&
                    !QFile(p.file).open(QIODevice::Append);
         },
         [rw](Place& p) { QFile::setPermissions(p.file, rw); },
         "Cannot write {file}: the file is read-only"},
        {"read-only file system", true, [](Place& p) { return test::remount(p.folder, MS_RDONLY); },
         [](Place& p) { test::remount(p.folder, 0); },
         "Cannot write {file}: the folder {folder} is read-only"},
        {"full disk", true, [](Place& p) { return p.disk->fill(); },
         [](Place& p) { p.disk->empty(); },
         "Cannot write {file}: the disk of the folder {folder} is full"},
        {"another copy writing", false,
         [](Place& p) {
             // The lock is kept in the Place so that it lasts through the failed write; lift
             // releases it by destroying the object.
             p.other = std::make_unique<WriteLock>(p.file);
             return p.other->lock(QDeadlineTimer(1000)) && p.other->held();
         },
         [](Place& p) { p.other.reset(); }, "Cannot write {file}: another program is writing it"},
    };
    const QByteArray original("[S]\nk=old\n");
    const QString newValue(1000, u'n'); // more than a full disk's last bytes
    QStringList notTried;
    int n = 0;
    for (const auto& c : cases) {
        // Declared before p and the IniFile, and so destroyed after them: p points to this disk
        // and both work with paths on it.
        std::optional<test::SmallDisk> disk;
        Place p;
        if (c.onSmallDisk) {
            disk.emplace(64 * 1024);
            p.disk = &*disk;
            p.folder = disk->path();
        } else {
            // Cases on the ordinary disk get a new subfolder each, "1", "2" and "3", so
            // permissions or a lock left by one cannot touch the next.
            p.folder = pathOf(QString::number(++n));
        }
        if ((disk && !disk->ok()) || !QDir().mkpath(p.folder)) {
            notTried << QString::fromUtf8(c.name);
            continue;
        }
        p.file = QDir(p.folder).filePath(QStringLiteral("qb.ini"));
        {
            // The inner block closes the file, which flushes it, before anything reads it or
            // changes its permissions.
            QFile file(p.file);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(original) == original.size())
                << c.name;
        }
        IniFile ini(p.file);
        // Read first, so that a failed write that left its document in the cache would show.
        EXPECT_EQ(ini.read(QStringLiteral("S"), QStringLiteral("k")).toStdString(), "old");
        if (!c.impose(p)) {
            // A cause that did not bite may still have been set in part, such as permissions that
            // root ignores, so it is undone before the case is passed over.
            c.lift(p);
            notTried << QString::fromUtf8(c.name);
            continue;
        }
        EXPECT_FALSE(ini.write(QStringLiteral("S"), QStringLiteral("k"), newValue)) << c.name;
        const QString expected = QString::fromUtf8(c.expected)
                                     .replace(QStringLiteral("{file}"), p.file)
                                     .replace(QStringLiteral("{folder}"), p.folder);
        EXPECT_EQ(ini.lastError().toStdString(), expected.toStdString()) << c.name;
        c.lift(p);
        EXPECT_EQ(contents(p.file), original) << c.name;
        QStringList leftOver =
            QDir(p.folder).entryList({QStringLiteral("qb.ini.*")}, QDir::Files | QDir::Hidden);
        // The lock file may stay. What must not remain is another file beside the settings file,
        // such as a half-written copy.
        leftOver.removeAll(QStringLiteral("qb.ini.wlock"));
        EXPECT_EQ(leftOver, QStringList()) << c.name;
        EXPECT_EQ(ini.read(QStringLiteral("S"), QStringLiteral("k")).toStdString(), "old")
            << c.name;
        // The same object writes the same value again, which shows that neither the disk nor the
        // object kept anything of the failure.
        EXPECT_TRUE(ini.write(QStringLiteral("S"), QStringLiteral("k"), newValue))
            << c.name << ": " << ini.lastError().toStdString();
    }
    // Skipped only if no case at all could be imposed; otherwise the test stands on those that ran
    // and the rest are named in the output.
    if (notTried.size() == qsizetype(std::size(cases)))
        GTEST_SKIP() << "no case could be set up here";
    if (!notTried.isEmpty())
        std::cout << "not tried here (rights that ignore permissions, or no mounting): "
                  << notTried.join(QStringLiteral(", ")).toStdString() << "\n";
}

TEST_F(IniFileTest, ReadsWindows1252AndWritesItBackInWindows1252)
{
    // The byte e9 followed by a plain letter is not valid UTF-8, so the text has to be taken as
    // Windows-1252, where e9 is an e with an acute accent and 80 the euro sign. The new line must
    // go out in the same encoding, with the oe ligature as the single byte 9c; UTF-8 there would
    // leave one file in two encodings.
    const QString path = fileWith("[Dossiers]\r\nChemin=R\xe9pertoire \x80 5\r\n");
    IniFile ini(path);
    const QString expected = QStringLiteral("R\u00e9pertoire \u20ac 5");
    EXPECT_EQ(ini.read(QStringLiteral("dossiers"), QStringLiteral("chemin")), expected);
    ASSERT_TRUE(ini.write(QStringLiteral("Dossiers"), QStringLiteral("Autre"),
                          QStringLiteral("\u00e9t\u00e9 \u0153")));
    EXPECT_EQ(contents(path),
              QByteArray("[Dossiers]\r\nChemin=R\xe9pertoire \x80 5\r\nAutre=\xe9t\xe9 \x9c\r\n"));
    // A character the code page lacks is refused, and the file stays as it was.
    const QByteArray before = contents(path);
    EXPECT_FALSE(
        ini.write(QStringLiteral("Dossiers"), QStringLiteral("Nom"), QStringLiteral("\u4e2d")));
    EXPECT_FALSE(ini.lastError().isEmpty());
    EXPECT_EQ(contents(path), before);
}

TEST_F(IniFileTest, ALastLineEndingInALoneCrKeepsIt)
{
    // The CR counts as the end of the line, not as part of the value, which reads as "1". The new
    // key therefore follows it directly, with no further line break put between.
    const QString path = fileWith("[A]\nx=1\r");
    IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    ASSERT_TRUE(ini.write(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2")));
    EXPECT_EQ(contents(path), QByteArray("[A]\nx=1\ry=2\n"));
}

// Another program's change is seen at the next read, even of the same size.
TEST_F(IniFileTest, AChangeByAnotherWriterIsReadAgain)
{
    const QString path = fileWith("[A]\nx=1\n");
    const IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    // Commit renames a finished temporary file over the old one, so the path now leads to a
    // different file. Both contents are eight bytes long, so comparing sizes alone would miss the
    // change.
    QSaveFile other(path);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[A]\nx=2\n");
    ASSERT_TRUE(other.commit());
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
    IniFile writer(path);
    // The write must start from the content now on disk: working from the first text would bring
    // x=1 back.
    ASSERT_TRUE(writer.write(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("3")));
    EXPECT_EQ(contents(path), QByteArray("[A]\nx=2\ny=3\n"));
}

// Two copies of the program write one settings file at once: they take turns, so no key is lost
// and no write waits long while the other writes again and again. QB_INI_KEYS sets how many keys
// each copy writes; the sanitizer build, many times slower, writes fewer by default, each write
// reading and writing the whole file.
TEST_F(IniFileTest, TwoProcessesWritingOneFileLoseNoKey)
{
    const QString path = pathOf(QStringLiteral("two.ini"));
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kKeys = 1500;
#else
    constexpr int kKeys = 5000;
#endif
    // An unset variable or one that is not a number reads as 0, and so falls back to the default,
    // as a negative one does.
    const int perProcess = qEnvironmentVariableIntValue("QB_INI_KEYS") > 0
                               ? qEnvironmentVariableIntValue("QB_INI_KEYS")
                               : kKeys;
    // Sent through a pipe as raw bytes, so it may hold no pointers; that is why the message is a
    // fixed array and not a QString. It must also stay smaller than PIPE_BUF, so that each child's
    // write arrives in one piece and the two cannot mix.
    struct Outcome {
        int failed = 0;
        qint64 longestWriteNs = 0;
        char firstError[256] = {};
    };
    const auto writeKeys = [&path, perProcess](const char* who) {
        Outcome out;
        IniFile ini(path);
        QElapsedTimer clock;
        for (int i = 0; i < perProcess; ++i) {
            clock.start();
            const bool ok = ini.writeInt(QStringLiteral("S"),
                                         QStringLiteral("%1%2").arg(QLatin1String(who)).arg(i), i);
            out.longestWriteNs = std::max(out.longestWriteNs, clock.nsecsElapsed());
            // Counts every failure but keeps the first message only, cut to 255 bytes and its
            // terminator.
            if (!ok && out.failed++ == 0)
                qstrncpy(out.firstError, ini.lastError().toUtf8().constData(),
                         sizeof out.firstError);
        }
        return out;
    };
    const char* const writers[] = {"first", "second"};
    int start[2];
    int results[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(results), 0);
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        if (children[w] == 0) {
            // Both begin when the test closes the start pipe.
            ::close(start[1]);
            char go = 0;
            // The read returns 0 once every copy of the pipe's write end is closed. That includes
            // the child's own, which is why it was closed above; otherwise the child would wait
            // for itself. Only an interrupted read is repeated.
            while (::read(start[0], &go, 1) < 0 && errno == EINTR) {
            }
            const Outcome out = writeKeys(writers[w]);
            const bool sent = ::write(results[1], &out, sizeof out) == sizeof out;
            // Leaves without running destructors or exit handlers. The child holds a copy of the
            // fixture, and a normal way out could delete the folder the other writer still uses.
            _exit(sent && out.failed == 0 ? 0 : 1);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    ::close(results[1]);
    QElapsedTimer clock;
    clock.start();
    for (int w = 0; w < 2; ++w) {
        ASSERT_GT(children[w], 0);
        int status = 0;
        // Waiting before reading is possible because both small records fit in the pipe, so no
        // child blocks on its write.
        ASSERT_EQ(waitpid(children[w], &status, 0), children[w]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << writers[w];
    }
    const qint64 bothMs = clock.elapsed();
    qint64 longestNs = 0;
    for (int w = 0; w < 2; ++w) {
        Outcome out;
        // Records come in the order the children finish, so this one need not belong to
        // writers[w]. The parent has closed its own write end, so if a child sent nothing the read
        // ends instead of hanging.
        ASSERT_EQ(::read(results[0], &out, sizeof out), qint64(sizeof out));
        EXPECT_EQ(out.failed, 0) << out.firstError;
        longestNs = std::max(longestNs, out.longestWriteNs);
    }
    ::close(results[0]);
    std::cout << perProcess << " keys by each of two copies in " << bothMs
              << " ms; the longest write took " << longestNs / 1000 << " us\n";
    // One second, in nanoseconds, for the slowest single write including its wait for the other
    // process.
    EXPECT_LT(longestNs, 1000LL * 1000 * 1000);
    // The file's lines read once: a read of each key would take as long as the writes.
    QHash<QByteArray, QByteArray> values;
    // A line "first12=12" becomes key "first12" with value "12"; the header has no equals sign and
    // is passed over.
    for (const QByteArray& line : contents(path).split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0)
            values.insert(line.first(eq), line.sliced(eq + 1));
    int missing = 0;
    for (const char* who : writers)
        for (int i = 0; i < perProcess; ++i)
            missing +=
                values.value(QByteArray(who) + QByteArray::number(i)) != QByteArray::number(i);
    EXPECT_EQ(missing, 0);
    // Also rules out extra keys: by default 2 x 5000 = 10000 and no more.
    EXPECT_EQ(IniFile(path).keys(QStringLiteral("S")).size(), 2 * perProcess);
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoKey)
{
    const QString path = pathOf(QStringLiteral("shared.ini"));
    constexpr int threads = 4;
    constexpr int perThread = 25;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&path, t] {
            // Each thread has its own object, so the threads meet only at the file, as separate
            // parts of one program would.
            IniFile ini(path);
            for (int i = 0; i < perThread; ++i)
                ini.writeInt(QStringLiteral("S"), QStringLiteral("k%1_%2").arg(t).arg(i), i);
        });
    for (auto& worker : workers)
        worker.join();
    const IniFile ini(path);
    // The workers do not check their own results; a lost write shows here, because -1 is never
    // written. All 4 x 25 = 100 keys are looked up after the threads have ended.
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < perThread; ++i)
            EXPECT_EQ(ini.readInt(QStringLiteral("S"), QStringLiteral("k%1_%2").arg(t).arg(i), -1),
                      i);
}

} // namespace
} // namespace qb
