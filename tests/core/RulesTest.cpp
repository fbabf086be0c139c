/*
 * Tests rules that are reached by more than one route and must agree on each. The country of a
 * province is looked up in the English lookup file and compared with the separate list of states.
 * The choice of recipients for a job is made once record by record and once as a condition on a
 * database read. The fixture combines that lookup file with an otherwise temporary data directory.
 */
#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "core/data/JobRules.h"
#include "core/lookup/CountryOfProvince.h"
#include "support/DataFixture.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace qb {
namespace {

QString englishLookup()
{
    return QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QStringLiteral("English.TPS"));
}

class Rules : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = std::make_unique<DataDictionary>(
            FileNames::of(work.path(), work.path(), englishLookup()), sink);
        ASSERT_TRUE(d->lookup.open());
        ASSERT_TRUE(d->payer.open());
    }
    QTemporaryDir work;
    test::RecordingSink sink;
    std::unique_ptr<DataDictionary> d;
};

TEST_F(Rules, ProvinceGivesItsCountry)
{
    // When typed is true no country could be derived: code and id come back empty and 0, as for
    // "ZZ". "qc " shows that case and a trailing blank do not matter.
    struct Case {
        const char* province;
        bool typed;
        const char* country;
        std::int32_t id;
    } cases[] = {
        {"BC", false, "CAN", LookupId::CAN},
        {"QC", false, "CAN", LookupId::CAN},
        {"qc ", false, "CAN", LookupId::CAN},
        {"NY", false, "USA", LookupId::USA},
        {"ZZ", true, "", 0},
        {"zz", true, "", 0},
    };
    for (const auto& c : cases) {
        const ProvinceCountry got = countryOfProvince(d->lookup, QString::fromLatin1(c.province));
        EXPECT_EQ(got.typed, c.typed) << c.province;
        EXPECT_EQ(got.code, QString::fromLatin1(c.country)) << c.province;
        EXPECT_EQ(got.id, c.id) << c.province;
    }
}

// The preferences window asks "is it a state?", the payer and recipient windows "is it a
// province?": on every code of the province-and-state list both give the same country.
TEST_F(Rules, EveryProvinceOrStateGivesTheSameCountryBothWays)
{
    std::vector<QString> codes;
    // The record is cleared and given its topic before set, which then holds one key field fixed,
    // so next() stays within the province-and-state topic.
    d->lookup.clearRecord();
    d->lookup.rec().TOPIC = LookupTopic::ProvState;
    d->lookup.set(Lookup::Key_Code, 1);
    while (d->lookup.next())
        if (d->lookup.rec().ABBREVIATION != u"ZZ")
            codes.push_back(d->lookup.rec().ABBREVIATION);
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    ASSERT_GT(codes.size(), 60u);
    for (const QString& code : codes) {
        d->lookup.clearRecord();
        d->lookup.rec().TOPIC = LookupTopic::State;
        d->lookup.rec().ABBREVIATION = code;
        // Finding the code under the State topic is what makes it a state; any other code on the
        // list is expected to be Canadian.
        const bool state = d->lookup.tryFetch(Lookup::Key_Code);
        EXPECT_EQ(countryOfProvince(d->lookup, code).code,
                  state ? QStringLiteral("USA") : QStringLiteral("CAN"))
            << code.toStdString();
    }
}

// The test of one record and the condition of a read select the same recipients.
TEST_F(Rules, JobRecipientRuleIsTheSameAsPredicateAndAsCondition)
{
    const std::int32_t payer = test::addPayer(*d, "P");
    // Keeps one stored recipient for each combination of the two flags, so that the predicate sees
    // the same data as the read.
    std::map<std::int32_t, Recipient> all;
    for (int t5 = 0; t5 < 2; ++t5)
        for (int r3 = 0; r3 < 2; ++r3) {
            const std::int32_t id = test::addRecipient(*d, payer, "R", t5, r3);
            all[id] = *d->recipient.get(id);
        }
    struct Case {
        int job;
        // For example, JobT5Slips takes the two recipients with t5 set, whatever r3 is. Jobs
        // without a restriction take all four.
        std::size_t wanted; // of the four flag combinations
    } cases[] = {{JobT5Slips, 2}, {JobRL3Slips, 1}, {JobRecipientLabels, 4}, {JobRevCanXml, 4}};
    for (const auto& c : cases) {
        std::set<std::int32_t> byPredicate;
        for (const auto& [id, r] : all)
            if (jobWantsRecipient(c.job, r))
                byPredicate.insert(id);
        // The read is confined to this payer, and its limit of 100 is far above the four rows, so
        // it cannot cut the result short. A job without a condition adds no filter.
        KeyRead read;
        read.key = Recipient::KeyPayer;
        read.fixed = {std::int64_t{payer}};
        read.limit = 100;
        if (auto cond = jobRecipientCondition(c.job))
            read.where.push_back(*cond);
        std::set<std::int32_t> byCondition;
        for (const Row& row : d->read(d->recipient.label(), read))
            byCondition.insert(d->recipient.record(row).AUTOINC);
        // The count is checked as well, because two equally wrong sets would still compare equal.
        EXPECT_EQ(byPredicate.size(), c.wanted) << c.job;
        EXPECT_EQ(byPredicate, byCondition) << c.job;
    }
}

} // namespace
} // namespace qb
