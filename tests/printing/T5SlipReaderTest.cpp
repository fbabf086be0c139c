/*
 * Follows print-list rows through T5SlipReader and T5SlipCheck, against real data files in a
 * temporary directory. Each row carries a name and a recipient's id that the tests set
 * independently, so a row can be outdated or point to a deleted record. The check reads the whole
 * list and sums it up in a question for the operator; a reader made afterwards shows which slips
 * would print.
 */
#include "printing/slips/T5SlipReader.h"
#include "core/data/JobCode.h"
#include "printing/slips/T5SlipCheck.h"
#include "support/DataFixture.h"
#include "support/RecordingSink.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb {
namespace {

class T5SlipReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_work.isValid());
        // Globals are reset to the work directory before the dictionary is built on the same
        // paths.
        test::resetGlobals(m_work);
        m_d = std::make_unique<DataDictionary>(
            FileNames::of(m_work.path(), m_work.path(), QString()), m_sink);
        ASSERT_TRUE(m_d->payer.open() && m_d->recipient.open() && m_d->printOne45.open());
    }

    void listRow(std::int32_t user, int job, std::int32_t payer, const char* name,
                 std::int32_t recipient)
    {
        m_d->printOne45.primeRecord();
        auto& row = m_d->printOne45.rec();
        row.USER = user;
        row.TAGNUMBER = static_cast<std::int16_t>(job);
        row.PAYERAUTOINC = payer;
        row.NAME = QString::fromLatin1(name);
        row.RCPTAUTOINC = recipient;
        ASSERT_TRUE(m_d->printOne45.insert());
    }

    QTemporaryDir m_work;
    test::RecordingSink m_sink;
    std::unique_ptr<DataDictionary> m_d;
};

TEST_F(T5SlipReaderTest, FindsEachRowsRecipientByIdAndSkipsTheGoneOnes)
{
    const auto a = test::addPayer(*m_d, "A");
    const auto ann = test::addRecipient(*m_d, a, "ANN", 1, 0);
    const auto bob = test::addRecipient(*m_d, a, "BOB", 1, 0);
    // Bob has a fourth other-information amount.
    const Recipient original = *m_d->recipient.get(bob);
    // update() takes the record as read together with the changed one, so the original is kept.
    Recipient b = original;
    b.CDNOTHERINC = b.FOREIGNGROSS = b.FOREIGNTAX = b.CDNROYALTY = Money::fromCents(100);
    ASSERT_TRUE(m_d->recipient.update(original, b));
    // The list names Ann as she was called when it was made.
    listRow(1, JobT5Slips, a, "ANNE", ann);
    listRow(1, JobT5Slips, a, "BOB", bob);
    listRow(1, JobT5Slips, a, "CAROL", 999);          // recipient deleted
    listRow(1, JobT5Slips, 4242, "DAN", ann);         // payer deleted
    listRow(2, JobT5Slips, a, "OTHER OPERATOR", ann); // not this operator's
    listRow(1, JobRL3Slips, a, "OTHER JOB", ann);

    T5SlipReader reader(*m_d, 1);
    const T5SlipCheck check = T5SlipCheck::of(reader, true, Language::English);
    // Bob counts as a slip although he is also reported as incomplete; Carol and Dan do not count.
    EXPECT_EQ(check.slips, 2);
    EXPECT_EQ(check.skipped, (QStringList{"CAROL", "DAN"}));
    EXPECT_EQ(check.incomplete, QStringList{"BOB"});
    const auto question = check.question(Language::English);
    // The question is dereferenced below, so its absence must end the test.
    ASSERT_TRUE(question);
    EXPECT_EQ(question->buttons, MessageButtons::YesNo);
    for (const char* name : {"CAROL", "DAN", "BOB"})
        EXPECT_TRUE(question->text.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(question->text.contains(QLatin1String("ANN")));

    // The check has read the first reader to its end, so the slips need a new one. Ann comes out
    // under the name in her record, not the ANNE of the list.
    T5SlipReader again(*m_d, 1);
    std::vector<QString> names;
    while (const auto slip = again.next())
        names.push_back(slip->view.recipient[1]);
    EXPECT_EQ(names, (std::vector<QString>{"ANN", "BOB"}));
}

TEST_F(T5SlipReaderTest, ACleanListAsksNothing)
{
    const auto a = test::addPayer(*m_d, "A");
    listRow(1, JobT5Slips, a, "ANN", test::addRecipient(*m_d, a, "ANN", 1, 0));
    T5SlipReader reader(*m_d, 1);
    const T5SlipCheck check = T5SlipCheck::of(reader, true, Language::English);
    EXPECT_EQ(check.slips, 1);
    // No skipped, incomplete or unfit slip means no question, so printing can go ahead without
    // asking.
    EXPECT_FALSE(check.question(Language::French));
}

} // namespace
} // namespace qb
