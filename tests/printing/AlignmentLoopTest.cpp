/*
 * Runs AlignmentLoop against a temporary settings file with scripted dialog replies, and checks
 * how the changes add up. Each run reads the saved offsets of one section, takes replies from one
 * callback and hands the offsets for test pages to another, until a reply prints or cancels.
 * Printing saves the offsets and returns them; cancelling returns none and leaves the file as it
 * was. A last test makes the file impossible to write and expects a reported error and no offsets.
 */
#include "printing/dialogs/AlignmentLoop.h"
#include "platform/settings/IniFile.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace qb {
namespace {

// One scripted run. A reply is a mode digit, 0 for a test page and 1 for print, then two
// four-digit codes for x and y, each 3000 plus the change in thousandths. So 132502900 prints with
// x +250 and y -100.
struct LoopCase {
    const char* name;
    // Placed inside [T5 slips] with the next section header straight after it, so each line needs
    // its own newline.
    const char* saved; // the section's lines
    std::vector<const char*> replies;
    // The offsets given to the test page callback, in order. The printing reply adds its change
    // but makes no entry here.
    std::vector<AlignmentOffsets> testPages;
    std::optional<AlignmentOffsets> printed; // nullopt: cancelled, nothing written
};

// The limits apply to the running sum after each reply: -100 with a change of -1000 becomes -198,
// and a second +1000 leaves x at 1000. In the second case, saved 50 and -20 with changes +250 and
// -100 give 300 and -120.
const LoopCase kCases[] = {
    {"two tests of 0.10 right, then print",
     "",
     {"031003000", "031003000", "130003000"},
     {{100, 0}, {200, 0}},
     AlignmentOffsets{200, 0}},
    {"the change with Print Data counts",
     "LaserXpos=50\nLaserYpos=-20\n",
     {"132502900"},
     {},
     AlignmentOffsets{300, -120}},
    {"right stops at 1000",
     "",
     {"040003000", "040003000", "140003000"},
     {{1000, 0}, {1000, 0}},
     AlignmentOffsets{1000, 0}},
    {"left stops at -250", "", {"020003000", "120003000"}, {{-250, 0}}, AlignmentOffsets{-250, 0}},
    {"up stops at -198", "LaserYpos=-100\n", {"130002000"}, {}, AlignmentOffsets{0, -198}},
    {"saved values past the limits are clamped on reading",
     "LaserXpos=5000\nLaserYpos=-900\n",
     {"130003000"},
     {},
     AlignmentOffsets{1000, -198}},
    {"cancel after test pages writes nothing",
     "LaserXpos=40\n",
     {"031003000", "Cancel   "},
     {{140, 0}},
     std::nullopt},
    {"a reply of neither kind is a cancel", "", {"         "}, {}, std::nullopt},
};

class AlignmentLoopTest : public ::testing::TestWithParam<LoopCase> {};

// Reply sequences: the test pages printed with the offsets so far, and what is saved.
TEST_P(AlignmentLoopTest, RepliesAddUpWithinTheLimits)
{
    const LoopCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Olvex.ini"));
    // The key before the offsets and the section after them let the comparison on cancel notice a
    // change anywhere in the file.
    const QByteArray before = QByteArray("[T5 slips]\nFormType=1\n") + c.saved + "[Labels]\nA=1\n";
    {
        // The inner block closes the file, so its bytes are on disk before IniFile reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    std::deque<QString> replies;
    for (const char* r : c.replies)
        replies.push_back(QString::fromLatin1(r));
    std::vector<AlignmentOffsets> tests;
    test::RecordingSink sink;
    IniFile ini(path);
    AlignmentLoop loop(QStringLiteral("T5 slips"));
    const auto printed = loop.run(
        ini,
        [&] {
            // The queue must not be empty here, so a case has to list a reply for each time the
            // loop asks.
            const QString r = replies.front();
            replies.pop_front();
            return r;
        },
        [&](AlignmentOffsets o) { tests.push_back(o); }, sink);
    // An early stop would leave replies in the queue, so this proves that the loop read the whole
    // script.
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(tests, c.testPages);
    EXPECT_EQ(printed, c.printed);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    if (!c.printed) {
        EXPECT_EQ(after, before);
    } else {
        // The default of -1 is an offset that no case expects, so a key that was not written fails
        // the comparison.
        EXPECT_EQ(ini.readInt(QStringLiteral("T5 slips"), QStringLiteral("LaserXpos"), -1),
                  c.printed->x);
        EXPECT_EQ(ini.readInt(QStringLiteral("T5 slips"), QStringLiteral("LaserYpos"), -1),
                  c.printed->y);
    }
    EXPECT_TRUE(sink.own().empty());
}

INSTANTIATE_TEST_SUITE_P(Replies, AlignmentLoopTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores, so
                             // everything else becomes an underscore. Case names must still differ
                             // after that.
                             QString n = QString::fromLatin1(p.param.name);
                             n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), "_");
                             return n.toStdString();
                         });

// Offsets that cannot be saved are reported and the job gets none.
TEST(AlignmentLoop, OffsetsThatCannotBeSavedAreReported)
{
    QTemporaryDir dir;
    // A directory takes the file's name, so opening it for writing fails whatever rights the user
    // has.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Olvex.ini")));
    IniFile ini(dir.filePath(QStringLiteral("Olvex.ini")));
    test::RecordingSink sink;
    AlignmentLoop loop(QStringLiteral("Labels"));
    EXPECT_FALSE(loop.run(
        ini, [] { return QStringLiteral("130003000"); }, [](AlignmentOffsets) {}, sink));
    ASSERT_EQ(sink.own().size(), 1u);
    EXPECT_EQ(sink.own()[0].title, QStringLiteral("Settings not saved"));
}

} // namespace
} // namespace qb
