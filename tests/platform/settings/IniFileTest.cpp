/*
 * Runs IniFile against real files in a temporary folder: a test writes exact bytes, reads or edits
 * them through the class, then compares the values it returns or the raw bytes left on disk. The
 * byte comparisons go around IniFile, so a lost comment, blank line or line ending shows even
 * where a read through the class would hide it. A refused write is judged by three things
 * together: the false result, a non-empty lastError() and an unchanged disk. The last two tests
 * let several writers loose on one path, first as processes and then as threads, with one IniFile
 * per writer.
 */
#include "platform/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace qb {
namespace {

// GoogleTest builds a new fixture for each test, so file names need to be unique only within one
// test. QTemporaryDir deletes the folder and its contents when the fixture goes.
class IniFileTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return dir.filePath(name); }

    // Writes the bytes as they are: the file is opened without QIODevice::Text, so no line ending
    // is translated, and WriteOnly empties a file that exists. The QFile is closed at the return,
    // so the bytes are on disk before the caller builds an IniFile on the path.
    QString fileWith(const QByteArray& bytes, const QString& name = QStringLiteral("qb.ini")) const
    {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A file that cannot be opened gives an empty array, just as an empty file does, so a
    // comparison with expected text fails in both cases.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(IniFileTest, ReadsValuesByProfileRules)
{
    // One trap per rule: a key before any section, a comment holding an equals sign, blanks around
    // a header and around an equals sign, a key spelled twice, UTF-8 names and a second section
    // differing only in case. DataDir ends in a backslash, which must stay part of the value and
    // not join the next line to it.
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
    // Names match without regard to case, accented letters included: the query éTÉ finds [Été]. Eq
    // is split at its first equals sign, leaving a=b=c, and Trail loses its trailing blanks and
    // tab. An empty value comes back empty; the default is for a key or section that is not found.
    // Late is not found because the first [Paths] is the one searched.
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
    // Digits count up to the first other character, so 12abc gives 12. Text that starts with no
    // number gives 0, while an empty value or a missing key gives the default 99. A blank after
    // the sign ends the number, which makes "- 3" a 0. Values beyond int are clamped and do not
    // wrap: 99999999999 gives INT_MAX.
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
        // Also the name of the case's file, so it must be unique in the table and hold no slash.
        const char* name;
        const char* original; // nullptr: no file
        const char* section;
        const char* key;
        const char* value;
        // The whole file after the write. A replaced value leaves the key's old spelling and the
        // blanks around its equals sign, as in "DataDir = D:\new\", while a new key is spelled as
        // passed and gets no blanks. A new key goes before the empty lines that end its section,
        // and a new section is set off by an empty line unless the file is new.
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
        // With a null original the path has no file, so the write has to create it.
        if (c.original)
            fileWith(c.original, QString::fromUtf8(c.name));
        IniFile ini(path);
        EXPECT_TRUE(ini.write(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                              QString::fromUtf8(c.value)))
            << c.name << ": " << ini.lastError().toStdString();
        EXPECT_EQ(contents(path), QByteArray(c.expected)) << c.name;
    }
}

// A write changes the first of two duplicates, but a removal must take both k=1 and K=3: if K=3
// stayed, the next read would find it and the key would seem to come back. The k of section B is
// another key and stays.
TEST_F(IniFileTest, RemoveDropsEveryLineOfTheKey)
{
    const QString path = fileWith("[A]\nk=1\nj=2\nK=3\n[B]\nk=4\n");
    IniFile ini(path);
    EXPECT_TRUE(ini.remove(QStringLiteral("a"), QStringLiteral("k")));
    EXPECT_EQ(contents(path), QByteArray("[A]\nj=2\n[B]\nk=4\n"));
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("gone")),
              QStringLiteral("gone"));
    // Removing a key or a section that is not there counts as success and leaves the bytes alone.
    EXPECT_TRUE(ini.remove(QStringLiteral("A"), QStringLiteral("absent")));
    EXPECT_TRUE(ini.remove(QStringLiteral("Absent"), QStringLiteral("k")));
    EXPECT_EQ(contents(path), QByteArray("[A]\nj=2\n[B]\nk=4\n"));
}

TEST_F(IniFileTest, ListsSectionsAndKeysAsSpelled)
{
    // A line without an equals sign is no key, X repeats x and is left out, and z sits in a second
    // [ALPHA], which is neither listed nor searched. What remains comes in file order, in the
    // spelling of its first occurrence.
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
    // Written as given, these would change the structure of the file: a line break splits the
    // value, a=b reads back as key a, [x looks like a header, ;k is a comment and a]b closes its
    // header early. Empty names are refused as well.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"A", "k", "two\nlines"}, {"A", "k", "cr\rhere"}, {"A", "a=b", "v"}, {"A", "[x", "v"},
        {"A", "", "v"},           {"A", ";k", "v"},       {"a]b", "k", "v"}, {"", "k", "v"},
    };
    for (const auto& c : cases) {
        // A new object for each row, so that lastError() cannot be left over from the row before.
        IniFile ini(path);
        EXPECT_FALSE(ini.write(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                               QString::fromUtf8(c.value)))
            << c.section << "/" << c.key;
        EXPECT_FALSE(ini.lastError().isEmpty()) << c.section << "/" << c.key;
    }
    EXPECT_EQ(contents(path), original);
}

TEST_F(IniFileTest, WriteCreatesTheMissingFolder)
{
    const QString path = pathOf(QStringLiteral("Olvex/deeper/qb.ini"));
    IniFile ini(path);
    ASSERT_TRUE(ini.writeInt(QStringLiteral("S"), QStringLiteral("n"), -12))
        << ini.lastError().toStdString();
    // A second IniFile has to get the number from disk, so the writer's own memory cannot hide a
    // write that was not saved.
    EXPECT_EQ(IniFile(path).readInt(QStringLiteral("s"), QStringLiteral("N"), 0), -12);
}

TEST_F(IniFileTest, FailedWriteReportsAndLeavesNoFile)
{
    // A plain file stands where the path needs a folder, so the write fails whatever rights the
    // test runs with.
    fileWith("not a folder", QStringLiteral("afile"));
    IniFile ini(pathOf(QStringLiteral("afile/x.ini")));
    EXPECT_FALSE(ini.write(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(ini.lastError().isEmpty());
    // Hidden entries are listed too, so that a temporary or lock file left behind would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"afile"});
    EXPECT_EQ(contents(pathOf(QStringLiteral("afile"))), QByteArray("not a folder"));
}

TEST_F(IniFileTest, WriteInReadOnlyFolderKeepsTheOldFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    const QByteArray original("[S]\nk=old\n");
    const QString path = fileWith(original, QStringLiteral("ro/qb.ini"));
    // Takes away the right to create or rename files in the folder, while qb.ini itself stays
    // writable. A write that changed the file in place would succeed here, and the test expects a
    // refusal.
    QFile::setPermissions(pathOf(QStringLiteral("ro")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root may write in spite of the permissions. If the probe can be created, the write below
    // would succeed too, so the test is skipped.
    QFile probe(pathOf(QStringLiteral("ro/probe")));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    IniFile ini(path);
    EXPECT_FALSE(ini.write(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new")));
    EXPECT_FALSE(ini.lastError().isEmpty());
    EXPECT_EQ(contents(path), original);
    // Gives the folder its write permission back, so that the temporary folder can be cleaned up.
    QFile::setPermissions(pathOf(QStringLiteral("ro")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(IniFileTest, ReadsWindows1252AndWritesItBackInWindows1252)
{
    // The bytes E9 and 80 are é and the euro sign in Windows-1252, and neither is valid UTF-8
    // where it stands. The class thus has to tell this file from the UTF-8 one of the first test.
    const QString path = fileWith("[Dossiers]\r\nChemin=R\xe9pertoire \x80 5\r\n");
    IniFile ini(path);
    const QString expected = QStringLiteral("R\u00e9pertoire \u20ac 5");
    EXPECT_EQ(ini.read(QStringLiteral("dossiers"), QStringLiteral("chemin")), expected);
    ASSERT_TRUE(ini.write(QStringLiteral("Dossiers"), QStringLiteral("Autre"),
                          QStringLiteral("\u00e9t\u00e9 \u0153")));
    // The old line keeps its bytes and the new one follows the file in both encoding and line
    // ending: œ becomes the single byte 9C.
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
    const QString path = fileWith("[A]\nx=1\r");
    IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    ASSERT_TRUE(ini.write(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2")));
    // The lone CR already ends its line, so no line feed is put after it; the added line ends in
    // the \n used by the header.
    EXPECT_EQ(contents(path), QByteArray("[A]\nx=1\ry=2\n"));
}

// Another program's change is seen at the next read, even of the same size.
TEST_F(IniFileTest, AChangeByAnotherWriterIsReadAgain)
{
    const QString path = fileWith("[A]\nx=1\n");
    const IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    // QSaveFile renames a finished temporary file over the path at commit. Both versions are eight
    // bytes long, so a check of the size alone would still return 1.
    QSaveFile other(path);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[A]\nx=2\n");
    ASSERT_TRUE(other.commit());
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
    IniFile writer(path);
    ASSERT_TRUE(writer.write(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("3")));
    EXPECT_EQ(contents(path), QByteArray("[A]\nx=2\ny=3\n"));
}

// Two copies of the program write one settings file at once: no key is lost.
TEST_F(IniFileTest, TwoProcessesWritingOneFileLoseNoKey)
{
    const QString path = pathOf(QStringLiteral("two.ini"));
    constexpr int perProcess = 200;
    // Each process builds its IniFile after the fork, so the two share nothing but the path. If
    // one saved a text it had read before the other's latest write, that write's key would vanish.
    const auto writeKeys = [&path](const char* who) {
        IniFile ini(path);
        for (int i = 0; i < perProcess; ++i)
            if (!ini.writeInt(QStringLiteral("S"),
                              QStringLiteral("%1%2").arg(QLatin1String(who)).arg(i), i))
                return false;
        return true;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit keeps the child from returning into the test runner and from running the fixture's
    // destructor, which would delete the folder while the parent still writes in it.
    if (child == 0)
        _exit(writeKeys("child") ? 0 : 1);
    // A failure here does not end the test, so the child is still waited for.
    EXPECT_TRUE(writeKeys("parent"));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const IniFile ini(path);
    // Counts the bad ones among 400 keys instead of reporting each. The default -1 is no written
    // value, so a missing key counts as well as a wrong one.
    int missing = 0;
    for (const char* who : {"child", "parent"})
        for (int i = 0; i < perProcess; ++i)
            missing += ini.readInt(QStringLiteral("S"),
                                   QStringLiteral("%1%2").arg(QLatin1String(who)).arg(i), -1) != i;
    EXPECT_EQ(missing, 0);
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoKey)
{
    const QString path = pathOf(QStringLiteral("shared.ini"));
    constexpr int threads = 4;
    constexpr int perThread = 25;
    std::vector<std::thread> workers;
    // Every thread has its own IniFile, so a lock held inside one object would not be enough. The
    // keys k0_0 to k3_24 are all different, and a missing one therefore means a lost update.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&path, t] {
            IniFile ini(path);
            // The results are not looked at here: a write that failed shows below as -1.
            for (int i = 0; i < perThread; ++i)
                ini.writeInt(QStringLiteral("S"), QStringLiteral("k%1_%2").arg(t).arg(i), i);
        });
    for (auto& worker : workers)
        worker.join();
    const IniFile ini(path);
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < perThread; ++i)
            EXPECT_EQ(ini.readInt(QStringLiteral("S"), QStringLiteral("k%1_%2").arg(t).arg(i), -1),
                      i);
}

} // namespace
} // namespace qb
