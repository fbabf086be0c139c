/*
 * Checks that addToCounter moves a payer's counter in the file, whatever the record buffers of
 * other windows hold. Two dictionaries on the same files, a and b, stand for two windows: a change
 * made through one is read back through the other. Both need payer open, which SetUp sees to
 * before it adds the payer that the tests use.
 */
#include "core/data/DataDictionary.h"
#include "support/DataFixture.h"
#include "support/RecordingSink.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace qb {
namespace {

class Counters : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto* d : {&a, &b})
            ASSERT_TRUE((*d)->payer.open());
        payer = test::addPayer(*a, "Payer");
    }
    std::unique_ptr<DataDictionary> make()
    {
        return std::make_unique<DataDictionary>(FileNames::of(work.path(), work.path(), QString()),
                                                sink);
    }
    std::int32_t onFile(DataDictionary& d) { return d.payer.get(payer)->NUMBERONFILE; }

    QTemporaryDir work;
    test::RecordingSink sink;
    // Initialised by make(), which uses work and sink, so these must be declared after both.
    std::unique_ptr<DataDictionary> a = make(), b = make();
    std::int32_t payer = 0;
};

// A payer open for editing in one window keeps a counter moved meanwhile by another.
TEST_F(Counters, AMoveMeanwhileIsKeptByAnotherWindowsSave)
{
    a->payer.rec().AUTOINC = payer;
    ASSERT_TRUE(a->payer.fetch(Payer::KeyAutoInc));
    // The record fetched by a still holds the old count of 0; its update() must not write that
    // back.
    ASSERT_TRUE(b->payer.addToCounter(payer, "NUMBERONFILE", 3));
    a->payer.rec().SUMNAME = QStringLiteral("Renamed");
    EXPECT_TRUE(a->payer.update());
    EXPECT_TRUE(sink.ids().empty());
    EXPECT_EQ(onFile(*b), 3);
    EXPECT_EQ(b->payer.get(payer)->SUMNAME, QStringLiteral("Renamed"));
}

TEST_F(Counters, AMoveAndARecipientCommitOrRollBackTogether)
{
    // The first pass ends without a commit, so the end of the transaction undoes the recipient and
    // both moves; the second commits. The results below are therefore 1 and not 2.
    for (bool commit : {false, true}) {
        Dictionary::Transaction tx(*a);
        ASSERT_TRUE(tx.ok());
        test::addRecipient(*a, payer, "R", 1, 0);
        ASSERT_TRUE(a->payer.addToCounter(payer, "NUMBERONFILE", 1));
        ASSERT_TRUE(a->payer.addToCounter(payer, "NUMBERSLIPST5", 1));
        if (commit) {
            ASSERT_TRUE(tx.commit());
        }
    }
    EXPECT_EQ(onFile(*b), 1);
    EXPECT_EQ(b->payer.get(payer)->NUMBERSLIPST5, 1);
    EXPECT_EQ(b->recipient.records(), 1);
}

TEST_F(Counters, AMoveOutOfRangeOrOnAMissingRecordIsRefused)
{
    // The cases run in order on one counter: it reaches the top, refuses 1 more and stays there,
    // goes back to 0, then to -1. The unknown number 999 and a move by 0 leave it at -1, the first
    // refused and the second accepted.
    constexpr auto top = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int64_t id; // 0: the payer
        std::int64_t delta;
        int message; // 0: accepted
        std::int32_t after;
    } cases[] = {
        {0, top, 0, top}, {0, 1, 28, top}, {0, -top, 0, 0},
        {0, -1, 0, -1},   {999, 1, 7, -1}, {0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        sink.clear();
        const bool ok = a->payer.addToCounter(c.id ? c.id : payer, "NUMBERONFILE", c.delta);
        EXPECT_EQ(ok, c.message == 0) << c.delta;
        EXPECT_EQ(sink.ids(), c.message ? std::vector<int>{c.message} : std::vector<int>{})
            << c.delta;
        EXPECT_EQ(onFile(*b), c.after) << c.delta;
    }
}

} // namespace
} // namespace qb
