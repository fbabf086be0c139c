/*
 * Drives the dialog that changes the data directory against real temporary directories and ini
 * files, then checks directory creation and file counting on their own. The fixture puts one start
 * directory in G and in both ini files before it opens the window. A test then types a path,
 * queues answers for the message boxes and calls ok() or cancel(), in that order, since a box is
 * answered while the call runs. The outcome is read from the window's response, from G and from
 * the two stored values. G is global, so it is reset before use.
 */
#include "core/startup/GetDataPath.h"

#include "core/settings/DataPath.h"
#include "core/settings/FnFileExists.h"
#include "core/settings/Globals.h"
#include "core/startup/CreateNewDir.h"
#include "platform/settings/IniFile.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb {
namespace {

// TearDown() runs before the members are destroyed, so the window goes while the temporary
// directories and the message recorder still exist.
class DataPathDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        G = Globals{};
        G.ProgramPath = work.path();
        G.ConfigPath = config.path();
        G.DataPath = dir(start);
        // A payer other than zero lets a test tell a committed change of directory, which sets it
        // to 0, from a refused one, which leaves 5.
        G.SelectedPayer = 5;
        writeBoth(G.DataPath);
        // Created last, when G and both ini files agree on the start directory, so every test
        // begins with an unchanged path.
        window = new GetDataPath;
        window->open();
        guard = window;
    }
    // The guard turns null if the window has already been deleted, and deleting null does nothing,
    // so the window is never freed twice.
    void TearDown() override { delete guard.data(); }

    // QTemporaryDir gives its path without a closing separator, while the dialog stores paths with
    // one; expected values need the added '/'.
    static QString dir(const QTemporaryDir& d) { return d.path() + u'/'; }
    // An empty file is enough, as the dialog looks for the name. A failed ASSERT_TRUE leaves only
    // this helper, not the test that called it.
    static void addPayerFile(const QTemporaryDir& d)
    {
        QFile f(d.filePath(QStringLiteral("QBWP090.TPS")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void writeBoth(const QString& path)
    {
        IniFile(G.iniPath())
            .write(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09"), path);
        IniFile(G.pathsIniPath())
            .write(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09"), path);
    }
    // The order is fixed: G.iniPath() first, G.pathsIniPath() second. A test that reads
    // stored()[1] relies on it.
    QStringList stored() const
    {
        return {IniFile(G.iniPath())
                    .read(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09")),
                IniFile(G.pathsIniPath())
                    .read(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09"))};
    }
    void type(const QString& text) { window->entry()->setText(text); }

    // start and other begin empty, so choosing either raises the Empty Datapath question until
    // addPayerFile() has put a file there.
    QTemporaryDir work, config, start, other;
    test::MessageRecorder boxes;
    GetDataPath* window = nullptr;
    QPointer<GetDataPath> guard;
};

TEST_F(DataPathDialog, OkWithoutChangeInADirectoryWithDataClosesAndWritesNothing)
{
    addPayerFile(start);
    // SetUp() created this file, so it is removed first; if ok() saved anything to it, the file
    // would be back and the check below would fail.
    QFile::remove(G.iniPath());
    EXPECT_TRUE(window->ok());
    EXPECT_EQ(window->response(), Response::Completed);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(QFile::exists(G.iniPath()));
    EXPECT_EQ(G.SelectedPayer, 5);
}

// The order of the cases matters: No leaves the window open with nothing changed, so the same
// window can then take Yes. After No the payer is still 5 and both ini files hold start; after Yes
// the payer is 0 and both hold other.
TEST_F(DataPathDialog, EmptyDatapathIsAskedBeforeAnythingIsCommitted)
{
    struct Case {
        Answer answer;
        bool closes;
    } cases[] = {{Answer::No, false}, {Answer::Yes, true}};
    for (const auto& c : cases) {
        type(dir(other));
        boxes.clear();
        boxes.answerNext(c.answer);
        EXPECT_EQ(window->ok(), c.closes);
        ASSERT_EQ(boxes.titles(), QStringList{QStringLiteral("Empty Datapath")});
        EXPECT_EQ(boxes.shown()[0].defaultButton, Answer::Yes);
        EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::YesNo);
        const QString expected = c.closes ? dir(other) : dir(start);
        EXPECT_EQ(G.DataPath, expected);
        EXPECT_EQ(stored(), (QStringList{expected, expected}));
        EXPECT_EQ(G.SelectedPayer, c.closes ? 0 : 5);
        // FileChild is empty after the reset of G, so finding it still empty shows that a refused
        // change does not rebuild the file names either.
        EXPECT_EQ(G.FileChild, c.closes ? dir(other) + QStringLiteral("QBWC090.TPS") : QString());
    }
}

// The directory is not empty here, yet the question still comes: qbwp090.tps does not count as
// QBWP090.TPS.
TEST_F(DataPathDialog, AFileNamedInOtherCaseIsNotTheDataFile)
{
    QFile lower(QDir(other.path()).filePath(QStringLiteral("qbwp090.tps")));
    ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
    lower.close();
    type(dir(other));
    boxes.answerNext(Answer::No);
    EXPECT_FALSE(window->ok());
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Empty Datapath")});
}

// The recorder is not cleared between the two calls, so the titles show both questions in the
// order they were asked. The refused ok() must leave the typed path pending, or cancel() would
// have nothing to ask about.
TEST_F(DataPathDialog, CancelAfterARefusedOkLeavesEverythingAsItWas)
{
    type(dir(other));
    boxes.answerNext(Answer::No); // Empty Datapath: No
    EXPECT_FALSE(window->ok());
    boxes.answerNext(Answer::Yes); // Datapath confusion: abandon
    EXPECT_TRUE(window->cancel());
    EXPECT_EQ(window->response(), Response::Cancelled);
    EXPECT_EQ(boxes.titles(), (QStringList{QStringLiteral("Empty Datapath"),
                                           QStringLiteral("Datapath confusion")}));
    EXPECT_EQ(G.DataPath, dir(start));
    EXPECT_EQ(stored(), (QStringList{dir(start), dir(start)}));
}

TEST_F(DataPathDialog, DatapathConfusionDefaultDiffersByLanguage)
{
    // Enter keeps the change in English (default No, which presses OK) and abandons it in French.
    struct Case {
        Language language;
        const char16_t* title;
        Answer defaultButton;
        bool kept;
    } cases[] = {{Language::English, u"Datapath confusion", Answer::No, true},
                 {Language::French, u"Trouble de chemin de données", Answer::Yes, false}};
    for (const auto& c : cases) {
        // The language is set before the new window is made. The paths are put back as well,
        // because the English case commits other and the French one must start from an unchanged
        // state.
        G.Language = c.language;
        G.DataPath = dir(start);
        writeBoth(dir(start));
        // With a payer file in other, the OK behind the answer No finds data and does not raise
        // Empty Datapath.
        addPayerFile(other);
        // Deleted through the guard rather than through window, which would dangle if the dialog
        // had already deleted itself.
        delete guard.data();
        window = new GetDataPath;
        window->open();
        guard = window;
        type(dir(other));
        boxes.clear();
        // No answer is queued, so the reply is the default button of the box, and that alone makes
        // the two languages end differently.
        EXPECT_TRUE(window->cancel());
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown()[0].title, QString::fromUtf16(c.title));
        EXPECT_EQ(boxes.shown()[0].defaultButton, c.defaultButton);
        EXPECT_EQ(window->response(), c.kept ? Response::Completed : Response::Cancelled);
        EXPECT_EQ(G.DataPath, c.kept ? dir(other) : dir(start));
        EXPECT_EQ(stored()[1], c.kept ? dir(other) : dir(start));
    }
}

// A refused path must leave G.DataPath as it was. The wildcard and the relative path are rejected
// for their form; the missing directory is well formed and leads to an offer to create it.
TEST_F(DataPathDialog, RefusesWildcardsAndRelativePathsAndOffersToCreateAMissingDirectory)
{
    struct Case {
        QString typed;
        const char* title;
    } cases[] = {
        {work.path() + QStringLiteral("/da*ta"), "Invalid directory"},
        {QStringLiteral("relative/dir"), "Invalid directory"},
        {work.path() + QStringLiteral("/missing/level"), "Directory not found"},
    };
    for (const auto& c : cases) {
        type(c.typed);
        boxes.clear();
        // The answer matters for the missing directory, where No declines the creation and keeps
        // the dialog open.
        boxes.answerNext(Answer::No);
        EXPECT_FALSE(window->ok()) << c.typed.toStdString();
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(G.DataPath, dir(start));
    }
    // Yes creates it; it is empty, so Empty Datapath follows.
    const QString created = work.path() + QStringLiteral("/made/here");
    // Neither level exists and the text has no closing separator, so ok() has to create both
    // directories and add the '/' that is stored.
    type(created);
    boxes.clear();
    // Nothing is queued, so both questions are answered by their default, Yes.
    EXPECT_TRUE(window->ok());
    EXPECT_EQ(boxes.titles(), (QStringList{QStringLiteral("Directory not found"),
                                           QStringLiteral("Empty Datapath")}));
    EXPECT_EQ(G.DataPath, created + u'/');
    EXPECT_EQ(stored(), (QStringList{created + u'/', created + u'/'}));
}

TEST_F(DataPathDialog, SelectAndCreateFillTheEntryWithASeparator)
{
    // The callback takes the place of the directory chooser. It returns a path without a
    // separator, and select() adds one before filling the entry.
    window->chooseDirectory = [this](const QString&) { return other.path(); };
    window->select();
    EXPECT_EQ(window->entry()->text(), dir(other));
    // An empty result means that nothing was chosen, and the entry must keep its text.
    window->chooseDirectory = [](const QString&) { return QString(); };
    window->select();
    EXPECT_EQ(window->entry()->text(), dir(other));
    // The callback receives the current entry text as its starting directory, and what it returns
    // replaces that text.
    window->createDirectory = [this](const QString& s) {
        EXPECT_EQ(s, dir(other));
        return dir(start);
    };
    window->create();
    EXPECT_EQ(window->entry()->text(), dir(start));
}

TEST(CreateNewDirDialog, CreatesEveryLevelOrRefusesTheFormat)
{
    QTemporaryDir root;
    test::MessageRecorder boxes;
    // The expected titles are in English, and G may still hold French from an earlier test.
    G = Globals{};
    struct Case {
        QString typed;
        QString result; // empty: refused with "Incorrect format"
    } cases[] = {
        {root.path() + QStringLiteral("/new/sub"), root.path() + QStringLiteral("/new/sub/")},
        {root.path() + QStringLiteral("/new/sub/"), root.path() + QStringLiteral("/new/sub/")},
        {QStringLiteral("/"), QString()},
        {QStringLiteral("new/sub"), QString()},
        {root.path() + QStringLiteral("/a?b"), QString()},
        {QStringLiteral("C:\\QBV\\data"), QString()},
    };
    // The first case creates both levels. The second names the same directory, now existing and
    // with a closing separator, and must succeed with the same result and no doubled '/'.
    for (const auto& c : cases) {
        CreateNewDir d(QStringLiteral("/start/"));
        d.entry()->setText(c.typed);
        boxes.clear();
        EXPECT_EQ(d.doIt(), !c.result.isEmpty()) << c.typed.toStdString();
        if (c.result.isEmpty()) {
            EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Incorrect format")});
            // After a refusal the dialog is still undecided; rejecting it gives back the directory
            // it was constructed with.
            d.reject();
            EXPECT_EQ(d.result(), QStringLiteral("/start/"));
        } else {
            EXPECT_EQ(d.result(), c.result);
            EXPECT_TRUE(QDir(c.result).exists());
        }
    }
}

// One function gives two kinds of answer: with wantSize the size of the single file, otherwise the
// number of matches. QBW*.TPS gives 2, and the five-byte file gives 5. A size of 0 can therefore
// also belong to a file that exists.
TEST(FileExists, CountsMatchesOrGivesTheSizeOfTheOne)
{
    QTemporaryDir d;
    QFile empty(d.filePath(QStringLiteral("QBWP090.TPS")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile full(d.filePath(QStringLiteral("QBWC090.TPS")));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    full.write("12345");
    // Closing flushes the five bytes to disk, where the size is read.
    full.close();
    // A directory is counted only when 16 is passed as attributes: sub gives 1 with it and 0
    // without.
    QDir(d.path()).mkdir(QStringLiteral("sub"));
    struct Case {
        QString path;
        int attributes;
        bool wantSize;
        qint64 expected;
    } cases[] = {
        {d.filePath(QStringLiteral("QBWP090.TPS")), 0, true, 0},
        {d.filePath(QStringLiteral("QBWC090.TPS")), 0, true, 5},
        {d.filePath(QStringLiteral("QBW*.TPS")), 0, false, 2},
        {d.filePath(QStringLiteral("missing")), 0, false, 0},
        {d.filePath(QStringLiteral("sub")), 16, false, 1},
        {d.filePath(QStringLiteral("sub/")), 16, false, 1},
        {d.filePath(QStringLiteral("sub")), 0, false, 0},
        // Names match exactly, as the files are opened.
        {d.filePath(QStringLiteral("qbwp090.tps")), 0, false, 0},
        {d.filePath(QStringLiteral("qbw*.tps")), 0, false, 0},
        {d.filePath(QStringLiteral("SUB")), 16, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FnFileExists(c.path, c.attributes, c.wantSize), c.expected)
            << c.path.toStdString();
}

} // namespace
} // namespace qb
