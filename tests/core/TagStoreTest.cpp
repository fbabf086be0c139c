/*
 * Tests how tagged records become print lists. A TagStore keeps the tags of one operator, grouped
 * in sets numbered by job. For payer tags, stampPayerTags is run first and the rebuild then writes
 * the recipients the job wants into the print list; recipient tags go straight to a rebuild of
 * their own. The tests check that operators and jobs stay apart, that tags of deleted records are
 * dropped, and that two copies can do this at the same time.
 */
#include "core/tagging/TagStore.h"
#include "core/data/JobCode.h"
#include "core/tagging/PrintList.h"
#include "support/Copies.h"
#include "support/DataFixture.h"
#include "support/RecordingSink.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb {
namespace {

class Tags : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = std::make_unique<DataDictionary>(FileNames::of(work.path(), work.path(), QString()),
                                             sink);
        // Payer is the one file opened by name here; the tests go on to use the recipients, tags
        // and print list of the same dictionary without a further open.
        ASSERT_TRUE(d->payer.open());
    }
    std::int32_t payer(const char* name) { return test::addPayer(*d, name); }
    std::int32_t recipient(std::int32_t p, const char* name, int t5, int r3)
    {
        return test::addRecipient(*d, p, name, t5, r3);
    }
    // Returns recipient ids in print order. Operator and job are the two key fields held fixed by
    // set, so the loop ends with that list and does not run into the next one.
    std::vector<std::int32_t> printList(std::int32_t user, int job)
    {
        std::vector<std::int32_t> ids;
        d->printOne45.clearRecord();
        d->printOne45.rec().USER = user;
        d->printOne45.rec().TAGNUMBER = static_cast<std::int16_t>(job);
        d->printOne45.set(PrintOne45::KeyPrintSeq, 2);
        while (d->printOne45.next())
            ids.push_back(d->printOne45.rec().RCPTAUTOINC);
        return ids;
    }
    QTemporaryDir work;
    test::RecordingSink sink;
    std::unique_ptr<DataDictionary> d;
};

TEST_F(Tags, TagUntagAndToggleKeepOneRowPerRecord)
{
    TagStore s(d->tagFile, 1);
    EXPECT_TRUE(s.tagRecord(601, 7, QStringLiteral("7")));
    // False means that the record was tagged already; the row count below shows that no second row
    // was added.
    EXPECT_FALSE(s.tagRecord(601, 7, QStringLiteral("7")));
    ASSERT_EQ(s.rows(601).size(), 1u);
    EXPECT_EQ(s.rows(601)[0].VAL, QStringLiteral("         7"));
    s.toggleTag(601, 8, QString());
    s.toggleTag(601, 8, QString());
    EXPECT_FALSE(s.isTagged(601, 8));
    s.untagRecord(601, 7);
    EXPECT_FALSE(s.isTagged(601, 7));
    // Set or id 0 changes nothing.
    EXPECT_FALSE(s.tagRecord(0, 7, QString()));
    EXPECT_FALSE(s.tagRecord(601, 0, QString()));
    EXPECT_TRUE(s.rows(0).empty());
    EXPECT_TRUE(s.rows(601).empty());
    // Numbers are right-aligned to ten characters, so "7" gets nine blanks in front. Other text is
    // not padded, but it is cut after ten characters: "A very long text" keeps "A very lon".
    struct Case {
        const char* value;
        const char* stored;
    } values[] = {{"7", "         7"},
                  {"1234567890", "1234567890"},
                  {"", ""},
                  {"abc", "abc"},
                  {"A very long text", "A very lon"}};
    for (const auto& c : values)
        EXPECT_EQ(TagStore::valueText(QString::fromLatin1(c.value)), QString::fromLatin1(c.stored));
}

TEST_F(Tags, ClearTagsRemovesOnlyItsOperatorsSet)
{
    TagStore one(d->tagFile, 1), two(d->tagFile, 2);
    // Tags the same ids in a second set and for a second operator, so that clearing too much would
    // show in either.
    for (std::int32_t id : {1, 2, 3}) {
        one.tagRecord(601, id, QString());
        one.tagRecord(602, id, QString());
        two.tagRecord(601, id, QString());
    }
    EXPECT_TRUE(one.clearTags(601));
    EXPECT_TRUE(one.rows(601).empty());
    EXPECT_EQ(one.rows(602).size(), 3u);
    EXPECT_EQ(two.rows(601).size(), 3u);
    // Having nothing to remove counts as success.
    EXPECT_TRUE(one.clearTags(601)); // already empty
}

TEST_F(Tags, PrintListFollowsTheJobAndTheRecipientFlags)
{
    const auto p = payer("Payer");
    const auto both = recipient(p, "Both", 1, 1);
    const auto fed = recipient(p, "Federal", 1, 0);
    const auto que = recipient(p, "Quebec only", 0, 1);
    const auto none = recipient(p, "Neither", 0, 0);
    // Two recipients share a name, which leaves the id to decide their order.
    const auto smith1 = recipient(p, "Smith", 1, 1);
    const auto smith2 = recipient(p, "Smith", 1, 1);
    struct Case {
        int job;
        // RL-3 slips need both flags: "Quebec only" has the second flag but not the first and is
        // left out. Labels take all six recipients.
        std::vector<std::int32_t> expected; // by name, then id
    } cases[] = {
        {JobT5Slips, {both, fed, smith1, smith2}},
        {JobRL3Slips, {both, smith1, smith2}},
        {JobRecipientLabels, {both, fed, none, que, smith1, smith2}},
    };
    for (const auto& c : cases) {
        TagStore s(d->tagFile, 1);
        s.tagRecord(c.job, p, QString::number(p));
        EXPECT_EQ(stampPayerTags(*d, 1, c.job), 1);
        EXPECT_EQ(rebuildPrintListFromPayers(*d, 1, c.job), static_cast<int>(c.expected.size()));
        EXPECT_EQ(printList(1, c.job), c.expected) << c.job;
    }
    // Each job keeps its own list; a rebuild replaces only its own.
    TagStore s(d->tagFile, 1);
    // The loop above left a payer id in this set. The rebuild below reads the set as recipient
    // ids, so that tag has to go first.
    s.clearTags(JobRecipientLabels);
    s.tagRecord(JobRecipientLabels, que, QString());
    EXPECT_EQ(rebuildPrintListFromRecipients(*d, 1, JobRecipientLabels), 1);
    EXPECT_EQ(printList(1, JobRecipientLabels), std::vector<std::int32_t>{que});
    EXPECT_EQ(printList(1, JobT5Slips).size(), 4u);
}

TEST_F(Tags, TwoOperatorsKeepSeparateTagsAndLists)
{
    const auto p = payer("Shared");
    const auto a = recipient(p, "A", 1, 0);
    const auto q = payer("Other");
    const auto b = recipient(q, "B", 1, 0);
    TagStore one(d->tagFile, 1), two(d->tagFile, 2);
    one.tagRecord(JobT5Slips, p, QString());
    two.tagRecord(JobT5Slips, p, QString());
    two.tagRecord(JobT5Slips, q, QString());
    EXPECT_EQ(stampPayerTags(*d, 1, JobT5Slips), 1);
    EXPECT_EQ(stampPayerTags(*d, 2, JobT5Slips), 2);
    rebuildPrintListFromPayers(*d, 1, JobT5Slips);
    rebuildPrintListFromPayers(*d, 2, JobT5Slips);
    EXPECT_EQ(printList(1, JobT5Slips), std::vector<std::int32_t>{a});
    // The list is not grouped by payer name: "Other" sorts before "Shared", yet recipient A of
    // "Shared" comes first.
    EXPECT_EQ(printList(2, JobT5Slips), (std::vector<std::int32_t>{a, b}));
}

// Two copies tagging, stamping and listing for one operator at once: a stamp reads the tags
// before it writes them, and must not fail when the other copy writes meanwhile.
TEST_F(Tags, TwoCopiesTaggingAndStampingForOneOperatorNeverFail)
{
    const auto p = payer("Shared");
    const auto a = recipient(p, "A", 1, 0);
    // Each copy toggles a payer of its own, so that neither undoes the other's tag, while the
    // shared payer stays tagged throughout.
    const std::int32_t toggled[] = {payer("First"), payer("Second")};
    recipient(toggled[0], "B", 1, 0);
    recipient(toggled[1], "C", 1, 0);
    TagStore(d->tagFile, 1).tagRecord(JobT5Slips, p, QString());
    const std::vector<int> exits =
        test::runCopiesAtOnce(2, [&](int copy, const std::function<void()>& start) {
            // Each copy opens its own dictionary and does so before start(), which keeps the
            // opening out of the contested loop. The return values 2 to 5 tell which step failed.
            DataDictionary own(FileNames::of(work.path(), work.path(), QString()), sink);
            if (!own.payer.open())
                return 2;
            TagStore s(own.tagFile, 1);
            start();
            for (int i = 0; i < 200; ++i) {
                s.toggleTag(JobT5Slips, toggled[copy], QString());
                if (stampPayerTags(own, 1, JobT5Slips) < 0)
                    return 3;
                if (rebuildPrintListFromPayers(own, 1, JobT5Slips) < 0)
                    return 4;
            }
            // Catches a message that was reported although the calls themselves returned success.
            return sink.ids().empty() ? 0 : 5;
        });
    EXPECT_EQ(exits, (std::vector<int>{0, 0}));
    // Each copy's payer was toggled an even number of times: the list is the shared payer's.
    EXPECT_EQ(rebuildPrintListFromPayers(*d, 1, JobT5Slips), 1);
    EXPECT_EQ(printList(1, JobT5Slips), std::vector<std::int32_t>{a});
    EXPECT_TRUE(sink.ids().empty());
}

TEST_F(Tags, TagsOfRecordsDeletedAfterTaggingAreDropped)
{
    const auto keep = payer("Keep");
    const auto kept = recipient(keep, "Kept", 1, 0);
    const auto gone = payer("Gone");
    recipient(gone, "Lost", 1, 0);
    const auto goneRecipient = recipient(keep, "Deleted", 1, 0);
    TagStore s(d->tagFile, 1);
    s.tagRecord(JobT5Slips, keep, QString());
    s.tagRecord(JobT5Slips, gone, QString());
    d->payer.rec().AUTOINC = gone;
    ASSERT_TRUE(d->payer.fetch(Payer::KeyAutoInc));
    ASSERT_TRUE(d->payer.relationDelete());
    // The tag of the deleted payer is still stored at this point. Stamping finds no payer for it,
    // removes it and counts the one that remains.
    EXPECT_EQ(stampPayerTags(*d, 1, JobT5Slips), 1);
    EXPECT_FALSE(s.isTagged(JobT5Slips, gone));
    // The two are "Kept" and "Deleted", which is not deleted until further down.
    EXPECT_EQ(rebuildPrintListFromPayers(*d, 1, JobT5Slips), 2);

    s.tagRecord(JobRL3Slips, kept, QString());
    s.tagRecord(JobRecipientLabels, goneRecipient, QString());
    s.tagRecord(JobRecipientLabels, kept, QString());
    d->recipient.rec().AUTOINC = goneRecipient;
    ASSERT_TRUE(d->recipient.fetch(Recipient::KeyAutoInc));
    ASSERT_TRUE(d->recipient.deleteRecord());
    // Recipient tags have no stamping step: the rebuild itself drops the tag whose recipient is
    // gone.
    EXPECT_EQ(rebuildPrintListFromRecipients(*d, 1, JobRecipientLabels), 1);
    EXPECT_EQ(printList(1, JobRecipientLabels), std::vector<std::int32_t>{kept});
    EXPECT_FALSE(s.isTagged(JobRecipientLabels, goneRecipient));
}

} // namespace
} // namespace qb
