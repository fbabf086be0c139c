/*
 * Exercises the windows that browse the lookup records of one topic, on the supplied English
 * lookup file, and the table that starts a lookup by its number. The fixture opens the dictionary;
 * a test then builds a window, opens it, moves or ends it, and reads the response and the selected
 * record. A starting position has to be given before the window opens. The run table is tested
 * apart, with a callback that counts its calls.
 */
#include "core/lookup/LookupProcedures.h"
#include "core/lookup/PDL_BrowseByCode.h"
#include "core/lookup/PDL_BrowseByDesc.h"

#include "support/RecordingSink.h"

#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

class LookupBrowse : public ::testing::Test {
protected:
    void SetUp() override
    {
        dict = std::make_unique<DataDictionary>(
            FileNames::of(
                work.path(), work.path(),
                QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QStringLiteral("English.TPS"))),
            sink);
        ASSERT_TRUE(dict->lookup.open());
    }
    // Reads the rows the pager holds at the moment, not the whole file. std::get throws if the
    // field is not a string, so this suits text columns only.
    static QStringList column(BrowseWindow& b, int field)
    {
        QStringList out;
        for (const Row& r : b.pager().rows())
            out << std::get<QString>(r.values[field]);
        return out;
    }
    QTemporaryDir work;
    test::RecordingSink sink;
    std::unique_ptr<DataDictionary> dict;
    // Columns are found by name, so the tests do not depend on the order of fields in the record.
    const int code = Lookup::layout().info().fieldIndex("ABBREVIATION");
    const int topic = Lookup::layout().info().fieldIndex("TOPIC");
};

TEST_F(LookupBrowse, ByCodeListsOnlyItsTopicOnEitherTab)
{
    PDL_BrowseByCode b(*dict, LookupTopic::ProvState, Request::Select);
    b.open();
    ASSERT_FALSE(b.pager().rows().empty());
    EXPECT_EQ(column(b, code).mid(0, 3), (QStringList{"AB", "AK", "AL"}));
    // The end of the topic has to be brought into the pager first; only then is ZZ the last row it
    // holds.
    b.last();
    EXPECT_EQ(column(b, code).back(), QStringLiteral("ZZ"));
    // Changing the tab must not drop the limit to the topic, so each row is checked again on both.
    for (int tab : {0, 1}) {
        b.setTab(tab);
        for (const Row& r : b.pager().rows())
            EXPECT_EQ(std::get<std::int64_t>(r.values[topic]), LookupTopic::ProvState);
    }
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Browse Lookup File"));
}

// Closing counts as Completed unless a selection was asked for, while Escape is Cancelled in
// either mode. Topic 5 has no records: selecting there does nothing, and the response stays None.
TEST_F(LookupBrowse, AnswersOfSelectCloseAndEscape)
{
    struct Case {
        const char* name;
        int topic;
        Request request;
        int action; // 0 select, 1 close, 2 escape key
        Response expected;
        bool chosen;
    } cases[] = {
        {"select", LookupTopic::ProvState, Request::Select, 0, Response::Completed, true},
        {"close in select mode", LookupTopic::ProvState, Request::Select, 1, Response::Cancelled,
         false},
        {"escape in select mode", LookupTopic::ProvState, Request::Select, 2, Response::Cancelled,
         false},
        {"close otherwise", LookupTopic::ProvState, Request::None, 1, Response::Completed, false},
        {"escape otherwise", LookupTopic::ProvState, Request::None, 2, Response::Cancelled, false},
        {"empty topic: select is impossible", 5, Request::Select, 0, Response::None, false},
        {"empty topic: close", 5, Request::Select, 1, Response::Cancelled, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PDL_BrowseByDesc b(*dict, c.topic, c.request);
        // The browse lives on the stack, so Qt must not delete it on close; its answers are also
        // read after that.
        b.setAttribute(Qt::WA_DeleteOnClose, false);
        b.open();
        if (c.action == 0)
            b.selectCurrent();
        else if (c.action == 1)
            b.closeBrowse();
        else
            QTest::keyClick(b.list(), Qt::Key_Escape);
        EXPECT_EQ(b.response(), c.expected);
        EXPECT_EQ(b.selected().has_value(), c.chosen);
    }
}

TEST_F(LookupBrowse, TheLocatorJumpsByPrefixAndTheSeedStartsThere)
{
    PDL_BrowseByCode b(*dict, LookupTopic::ProvState, Request::Select);
    // The seed is a prefix and ignores case: "q" opens the list on QC.
    b.startAt(QStringLiteral("q"));
    b.open();
    ASSERT_NE(b.currentRow(), nullptr);
    EXPECT_EQ(std::get<QString>(b.currentRow()->values[code]), QStringLiteral("QC"));
    // A typed letter is added to the seed, giving "qn", whereas locate() below replaces the whole
    // text.
    QTest::keyClicks(b.list(), QStringLiteral("n"));
    EXPECT_EQ(b.locator()->text(), QStringLiteral("qn"));
    b.locate(QStringLiteral("ns"));
    EXPECT_EQ(std::get<QString>(b.currentRow()->values[code]), QStringLiteral("NS"));
    b.down();
    EXPECT_EQ(std::get<QString>(b.currentRow()->values[code]), QStringLiteral("NT"));
    b.selectCurrent();
    ASSERT_TRUE(b.selected());
    EXPECT_EQ(std::get<QString>(b.selected()->values[code]), QStringLiteral("NT"));
}

// With a View form run() answers before it reaches the callback, so started stays 0. After the
// change of request topic 1 runs once; topic 2 has no procedure and gives Cancelled, leaving the
// count at 1.
TEST(LookupRunTable, AViewFormAnswersCancelledWithoutABrowse)
{
    int started = 0;
    LookupProcedures table(Request::View);
    table.add(1, [&started](Request, const QString&, Lookup&) {
        ++started;
        return Response::Completed;
    });
    Lookup chosen;
    EXPECT_EQ(table.run(1, Request::Select, QString(), chosen), Response::Cancelled);
    EXPECT_EQ(started, 0);
    table.setWindowRequest(Request::Change);
    EXPECT_EQ(table.run(1, Request::Select, QString(), chosen), Response::Completed);
    EXPECT_EQ(table.run(2, Request::Select, QString(), chosen), Response::Cancelled);
    EXPECT_EQ(started, 1);
}

} // namespace
} // namespace qb
