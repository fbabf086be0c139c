/*
 * Opens the help collections in QB_HELP_DIR through HelpViewer and checks topics, links, window
 * titles, word search and the refusal of what cannot be opened. The tests get their viewers from
 * viewerOf, except where no viewer is expected, and then drive them by topic name or search words.
 * The parameterized suites run the same checks on the English and the French file. The help
 * directory is a setting shared by all tests, so the fixture sets it before each one, and two
 * tests then point it at a temporary folder of their own.
 */
#include "platform/help/HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

namespace qb {
namespace {

// The topics that the program's windows ask for by name.
const char* const kTopics[] = {
    "Overview.htm",         "Franglais.htm",       "Datapath.htm",         "XML_Service.htm",
    "HowToUseHelp.htm",     "GovtGuides.htm",      "InternetGateways.htm", "Preferences.htm",
    "BrowseLookupCode.htm", "Operators.htm",       "Tagging.htm",          "BrowsePayers.htm",
    "UpdatePayer.htm",      "Import_Old_Data.htm", "Transfer_data.htm",    "Import_T4PS_Data.htm",
    "BrowseRecipients.htm", "UpdateRecipient.htm", "ShowTotals.htm",       "Imports.htm"};

class HelpViewerTest : public ::testing::Test {
protected:
    // Needed before every test: an earlier one may have left the setting on a temporary folder
    // that no longer exists.
    void SetUp() override { setHelpDirectory(QStringLiteral(QB_HELP_DIR)); }
};

// A failure is recorded with EXPECT because ASSERT works only in functions that return void. The
// null pointer still reaches the caller, which must ASSERT on it before using the viewer.
HelpViewer* viewerOf(const char* helpFile)
{
    QString error;
    HelpViewer* viewer = HelpViewer::forHelpFile(QString::fromLatin1(helpFile), &error);
    EXPECT_NE(viewer, nullptr) << helpFile << ": " << error.toStdString();
    return viewer;
}

// The tuple holds the help file first and the topic second, the order in which Combine lists its
// generators below.
class EveryTopicTest : public HelpViewerTest,
                       public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
};

// The links of a page to other topics, as the reader can click them.
QStringList topicLinksOf(const QTextDocument* page)
{
    QStringList links;
    // Qt keeps a link as a character format on text fragments, so the links are found by walking
    // every fragment of every block. A link whose text changes format midway spans several
    // fragments, hence the check for duplicates.
    for (QTextBlock b = page->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            const QUrl url(href);
            // Plain text has an empty href, which also counts as relative, so the path is tested
            // as well. "Tagging.htm" is kept, "#top" is dropped because its path is empty, and an
            // address with a scheme is dropped because it is not relative.
            if (url.isRelative() && !url.path().isEmpty() && !links.contains(href))
                links += href;
        }
    }
    return links;
}

TEST_P(EveryTopicTest, OpensInBothLanguagesAndItsLinksLeadToTopics)
{
    const auto [helpFile, topic] = GetParam();
    HelpViewer* viewer = viewerOf(helpFile);
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->showTopic(QString::fromLatin1(topic)));
    EXPECT_EQ(viewer->currentTopic().toStdString(), topic);

    const auto* browser = viewer->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
    ASSERT_NE(browser, nullptr);
    // The list is complete before the loop starts, since showTopic moves the viewer away from the
    // page being read.
    const QStringList links = topicLinksOf(browser->document());
    for (const QString& link : links) {
        EXPECT_TRUE(viewer->showTopic(link)) << topic << " links to " << link.toStdString();
        EXPECT_EQ(viewer->currentTopic(), link) << topic;
    }
}

// Combine makes every pair: 2 help files x 20 topics = 40 tests.
INSTANTIATE_TEST_SUITE_P(HelpTopics, EveryTopicTest,
                         ::testing::Combine(::testing::Values("QBHelp08.chm", "QBAide08.chm"),
                                            ::testing::ValuesIn(kTopics)),
                         [](const auto& p) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so the dots are replaced: "QBHelp08.chm" with "Overview.htm"
                             // becomes "QBHelp08_chm_Overview_htm".
                             QString name = QString::fromLatin1(std::get<0>(p.param)) + u'_' +
                                            QString::fromLatin1(std::get<1>(p.param));
                             return name.replace(u'.', u'_').toStdString();
                         });

// The name becomes the suffix of the test's name, so it must be unique within the suite and free
// of spaces and punctuation. The title is UTF-8.
struct CollectionCase {
    const char* name;
    const char* helpFile;
    const char* title;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it, a failing case would be shown as raw bytes.
void PrintTo(const CollectionCase& c, std::ostream* os)
{
    *os << c.helpFile;
}

class CollectionTest : public HelpViewerTest,
                       public ::testing::WithParamInterface<CollectionCase> {};

// One window per help file, whatever case the caller spells it in, titled in its language.
TEST_P(CollectionTest, OneWindowPerHelpFileWithItsTitle)
{
    const CollectionCase c = GetParam();
    HelpViewer* viewer = viewerOf(c.helpFile);
    ASSERT_NE(viewer, nullptr);
    // The pointers are compared, so "qbhelp08.chm" must lead to the very viewer that
    // "QBHelp08.chm" gave, not to an equal second one.
    EXPECT_EQ(HelpViewer::forHelpFile(QString::fromLatin1(c.helpFile).toLower()), viewer);
    EXPECT_EQ(viewer->windowTitle(), QString::fromUtf8(c.title));
}

INSTANTIATE_TEST_SUITE_P(
    HelpLanguages, CollectionTest,
    ::testing::Values(CollectionCase{"English", "QBHelp08.chm", "QB 2009 Help"},
                      CollectionCase{"French", "QBAide08.chm", "Aide de QB 2009"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HelpViewerTest, UnknownTopicIsRefusedAndThePageStays)
{
    HelpViewer* viewer = viewerOf("QBHelp08.chm");
    ASSERT_NE(viewer, nullptr);
    // A known topic is opened first, because the viewer may be one that an earlier test left on
    // another page.
    ASSERT_TRUE(viewer->showTopic(QStringLiteral("Datapath.htm")));
    EXPECT_FALSE(viewer->showTopic(QStringLiteral("NoSuchTopic.htm")));
    EXPECT_EQ(viewer->currentTopic(), QStringLiteral("Datapath.htm"));
}

// Nothing to open: no collection at all, or a file that is not one.
TEST_F(HelpViewerTest, UnusableCollectionGivesNoViewerAndAReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The callers ask for a .chm name while the collection on disk is a .qhc file, so this is the
    // file that "Junk.chm" stands for.
    QFile junk(dir.filePath(QStringLiteral("Junk.qhc")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a help collection, only some bytes that SQLite will not accept as one");
    junk.close();
    // From here on QBHelp08.chm must fail too, even if an earlier test in the same process opened
    // it from the shipped folder: a viewer kept from there must not be returned.
    setHelpDirectory(dir.path());
    for (const char* helpFile : {"QBHelp08.chm", "Junk.chm"}) {
        QString error;
        EXPECT_EQ(HelpViewer::forHelpFile(QString::fromLatin1(helpFile), &error), nullptr)
            << helpFile;
        EXPECT_FALSE(error.isEmpty()) << helpFile;
    }
}

struct SearchCase {
    const char* name;
    const char* helpFile;
    const char* words;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.helpFile << " " << c.words;
}

class SearchTest : public HelpViewerTest, public ::testing::WithParamInterface<SearchCase> {};

// Words that only the data-directory topic uses.
TEST_P(SearchTest, FindsTheOneTopicThatHasTheWords)
{
    const SearchCase c = GetParam();
    HelpViewer* viewer = viewerOf(c.helpFile);
    ASSERT_NE(viewer, nullptr);
    // The whole list is compared, so a second hit fails the test just as a missing one does.
    EXPECT_EQ(viewer->search(QString::fromUtf8(c.words)), QStringList{"Datapath.htm"});
}

INSTANTIATE_TEST_SUITE_P(HelpLanguages, SearchTest,
                         ::testing::Values(SearchCase{"English", "QBHelp08.chm", "QBWP090"},
                                           SearchCase{"French", "QBAide08.chm", "génériques"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The shipped folder may be read-only or shared by several users: searching, which builds an
// index, must leave it as it was.
TEST_F(HelpViewerTest, SearchLeavesTheShippedFolderUntouched)
{
    QTemporaryDir shipped;
    ASSERT_TRUE(shipped.isValid());
    // Kept in name order, because the list is compared at the end with a directory listing sorted
    // by name.
    const QStringList files{"QBHelp08.qch", "QBHelp08.qhc"};
    for (const QString& f : files)
        ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(QB_HELP_DIR)).filePath(f),
                                QDir(shipped.path()).filePath(f)));
    setHelpDirectory(shipped.path());
    HelpViewer* viewer = viewerOf("QBHelp08.chm");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->search(QStringLiteral("QBWP090")), QStringList{"Datapath.htm"});
    // Hidden entries and subfolders are listed as well, so an index or a database side file
    // written next to the collection would show up as an extra name.
    EXPECT_EQ(QDir(shipped.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              files);
    // Deleted while the folder still exists: the QTemporaryDir removes it on return, and no viewer
    // should then hold files in it or be left for later tests.
    delete viewer;
}

} // namespace
} // namespace qb
