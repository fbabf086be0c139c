// The values of the T5 and RL-3 summaries of one payer, and the mark of its paper filing.
#include "printing/summaries/PaperFilingMark.h"
#include "printing/summaries/R3SummaryValue.h"
#include "printing/summaries/T5SummaryValue.h"
#include "support/DataFixture.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Takes whole dollars, so m(7) is 700 cents.
Money m(std::int64_t dollars)
{
    return Money::fromCents(dollars * 100);
}

// The amounts differ from each other so that a sum shows which fields went into it. For the RL-3
// boxes 24 + 10 + 7 + 100 gives 141; had a taxable dividend or the credit of 26 slipped in, the
// sum would be another.
Recipient recipient(int t5, int r3, const char* type = "1")
{
    Recipient r;
    r.PRINT_T5 = static_cast<std::uint8_t>(t5);
    r.PRINT_R3 = static_cast<std::uint8_t>(r3);
    r.RCPTTYPE = QString::fromLatin1(type);
    r.DVDACTUAL_10 = m(10);
    r.DVDACTUAL_24 = m(24);
    r.DVDTAXABLE_11 = m(11);
    r.CDNINTEREST = m(100);
    r.CDNOTHERINC = m(7);
    r.DVDTAXABLEQUE = m(30);
    r.FEDDVDTAXCR_26 = m(26);
    return r;
}

TEST(T5SummaryTotals, OnlyRecipientsWithAT5SlipCountAndTheCountNeverWraps)
{
    T5SummaryTotals t;
    // The second recipient has no T5 slip, so the totals are twice the single amounts: 20, 48, 200
    // and 52. The third is a corporation, which makes no difference here, unlike in the RL-3
    // totals.
    for (const Recipient& r : {recipient(1, 0), recipient(0, 1), recipient(1, 1, "3")})
        t.add(r);
    EXPECT_EQ(t.slips, 2);
    EXPECT_EQ(t.amounts[T5SummaryTotals::DVDACTUAL_10], m(20));
    EXPECT_EQ(t.amounts[T5SummaryTotals::DVDACTUAL_24], m(48));
    EXPECT_EQ(t.amounts[T5SummaryTotals::CDNINTEREST], m(200));
    EXPECT_EQ(t.amounts[T5SummaryTotals::FEDDVDTAXCR_26], m(52));
    EXPECT_EQ(t.amounts[T5SummaryTotals::FOREIGNTAX], Money());

    T5SummaryTotals many;
    const Recipient one = recipient(1, 0);
    // 70,000 is above 65,535, so a count kept in 16 bits would end at 4,464. The interest has to
    // keep up as well: 70,000 times 100 dollars is 7,000,000.
    for (int i = 0; i < 70000; ++i)
        many.add(one);
    EXPECT_EQ(many.slips, 70000);
    EXPECT_EQ(many.amounts[T5SummaryTotals::CDNINTEREST], m(7000000));
}

TEST(R3SummaryTotals, BothSlipsNeededAndACorporationsDividendsGoToOtherIncome)
{
    // A recipient counts only with both flags set. For type 3 the actual dividends move into other
    // income, 7 + 24 + 10 = 41, and their own totals stay zero; the taxable amount of 30 isn't
    // moved.
    struct Case {
        const char* what;
        Recipient r;
        std::int64_t slips, actual24, actual10, otherInc, taxable, boxesAJ;
    } cases[] = {
        {"T5 only", recipient(1, 0), 0, 0, 0, 0, 0, 0},
        {"RL-3 only", recipient(0, 1), 0, 0, 0, 0, 0, 0},
        {"individual", recipient(1, 1, "1"), 1, 24, 10, 7, 30, 141},
        {"trust", recipient(1, 1, "4"), 1, 24, 10, 7, 30, 141},
        {"corporation", recipient(1, 1, "3"), 1, 0, 0, 41, 30, 141},
    };
    for (const Case& c : cases) {
        // Fresh totals for each case, because add() accumulates.
        R3SummaryTotals t;
        t.add(c.r);
        EXPECT_EQ(t.slips, c.slips) << c.what;
        EXPECT_EQ(t.amounts[R3SummaryTotals::DVDACTUAL_24], m(c.actual24)) << c.what;
        EXPECT_EQ(t.amounts[R3SummaryTotals::DVDACTUAL_10], m(c.actual10)) << c.what;
        EXPECT_EQ(t.amounts[R3SummaryTotals::CDNOTHERINC], m(c.otherInc)) << c.what;
        EXPECT_EQ(t.amounts[R3SummaryTotals::DVDTAXABLE], m(c.taxable)) << c.what;
        // Moving the dividends must not change this sum: 24 + 10 + 7 + 100 and 0 + 0 + 41 + 100
        // both give 141.
        EXPECT_EQ(t.boxesAJ(), m(c.boxesAJ)) << c.what;
    }
}

TEST(R3SummaryValue, AmountsNotFiledAddToTheInvestmentIncomeOnly)
{
    R3SummaryTotals t;
    t.add(recipient(1, 1));
    Payer p;
    // The 1000 not filed is added to the 141 of the boxes to give 1141. It must not get into the
    // totals themselves, or TOTBOXESAJ would no longer agree with the slips.
    p.QUENOTFILED = m(1000);
    const R3SummaryValue v = R3SummaryValue::of(p, t, {}, Transmitter{}, QString());
    EXPECT_EQ(v.totals.boxesAJ(), m(141));
    EXPECT_EQ(v.investmentIncome, m(1141));
    EXPECT_EQ(v.totals.amounts[R3SummaryTotals::CDNOTHERINC], m(7));
}

TEST(R3SummaryValue, SummaryTypeFromDataTypeAndAdditionalFlag)
{
    // The additional flag matters for data type 1 only, and only the exact value 1 sets it: a
    // stored 2 still gives type 0. Data type 2 stays 2 with or without the flag, and an unknown or
    // empty type gives one space, not an empty text.
    const struct {
        const char* dataType;
        int additional;
        const char* type;
    } cases[] = {{"1", 0, "0"}, {"1", 1, "1"}, {"1", 2, "0"}, {"2", 0, "2"},
                 {"2", 1, "2"}, {"3", 0, " "}, {"", 1, " "}};
    for (const auto& c : cases) {
        Payer p;
        p.QUEDATATYPE = QString::fromLatin1(c.dataType);
        p.QUEADDITIONALSUMMARY = static_cast<std::uint8_t>(c.additional);
        EXPECT_EQ(R3SummaryValue::summaryTypeOf(p), QString::fromLatin1(c.type))
            << c.dataType << "/" << c.additional;
    }
}

TEST(R3SummaryValue, InternetFilersAndTheRearrangedLines)
{
    // Methods 3 and 4 count as internet filing; an empty method counts as paper.
    const struct {
        const char* method;
        bool internet;
    } methods[] = {{"1", false}, {"2", false}, {"3", true}, {"4", true}, {"", false}};
    for (const auto& c : methods) {
        Payer p;
        p.QUEFILINGMETHOD = QString::fromLatin1(c.method);
        EXPECT_EQ(R3SummaryValue::of(p, {}, {}, {}, {}).internet, c.internet) << c.method;
    }
    // A lone line moves to the second place and loses its indent, so that it lines up with the
    // address below. With two lines the order stays and the second is indented under the first.
    // Two empty lines stay empty, also without an indent.
    const struct {
        const char *line1, *line2, *first, *second;
        bool indented;
    } lines[] = {{"North", "Trust", "North", "Trust", true},
                 {"North", "", "", "North", false},
                 {"", "", "", "", false}};
    for (const auto& c : lines) {
        const TwoLines t = TwoLines::of(QString::fromLatin1(c.line1), QString::fromLatin1(c.line2));
        EXPECT_EQ(t.first, QString::fromLatin1(c.first)) << c.line1 << "/" << c.line2;
        EXPECT_EQ(t.second, QString::fromLatin1(c.second)) << c.line1 << "/" << c.line2;
        EXPECT_EQ(t.secondIndented, c.indented) << c.line1 << "/" << c.line2;
    }
    // The longest city and province stand whole.
    Payer p;
    p.SLIPCITY = QString(26, u'C');
    p.SLIPPROV = QStringLiteral("QC");
    Transmitter t;
    t.CITY = QString(28, u'T');
    // The two spaces after the comma belong to the value. No province is set in the transmitter,
    // yet its line is expected to end in QC.
    const R3SummaryValue v = R3SummaryValue::of(p, {}, {}, t, {});
    EXPECT_EQ(v.payerCityProv, QString(26, u'C') + QStringLiteral(",  QC"));
    EXPECT_EQ(v.transCityProv, QString(28, u'T') + QStringLiteral(",  QC"));
}

TEST(SummaryContact, ByTheDefaultFlagsWithAndWithoutAnOperator)
{
    Users op;
    op.CONTACTGIVENNAME = QStringLiteral("Anne");
    op.CONTACTSURNAME = QStringLiteral("Roy");
    op.CONTACTPHONE = 6045550101;
    op.CERTIFYTITLE = QStringLiteral("Controller");
    Payer base;
    base.CONTACTNAME = QStringLiteral("Paul Payer");
    base.CONTACTPHONE = 4165550199;
    base.CERTIFYTITLE = QStringLiteral("Treasurer");
    // The contact flag decides name and phone together, the certify flag decides the title alone.
    // A flag of 1 takes the operator's data and 0 the payer's own, so {1, 0} mixes the two: Anne
    // Roy with the title Treasurer. A flag of 1 without an operator leaves the value empty, or 0
    // for the phone, and doesn't fall back on the payer.
    const struct {
        int contactDefault, certifyDefault;
        bool withOperator;
        const char* name;
        std::int64_t phone;
        const char* title;
    } cases[] = {
        {1, 1, true, "Anne Roy", 6045550101, "Controller"},
        {1, 1, false, "", 0, ""},
        {0, 0, true, "Paul Payer", 4165550199, "Treasurer"},
        {0, 0, false, "Paul Payer", 4165550199, "Treasurer"},
        {1, 0, true, "Anne Roy", 6045550101, "Treasurer"},
        {0, 1, false, "Paul Payer", 4165550199, ""},
    };
    for (const auto& c : cases) {
        Payer p = base;
        p.CONTACTDEFAULT = static_cast<std::uint8_t>(c.contactDefault);
        p.CERTIFYDEFAULT = static_cast<std::uint8_t>(c.certifyDefault);
        // A null pointer is how a run without an operator is expressed.
        const SummaryContact s = SummaryContact::of(p, c.withOperator ? &op : nullptr);
        const auto at = ::testing::Message()
                        << c.contactDefault << c.certifyDefault << c.withOperator;
        EXPECT_EQ(s.name, QString::fromLatin1(c.name)) << at;
        EXPECT_EQ(s.phone, c.phone) << at;
        EXPECT_EQ(s.title, QString::fromLatin1(c.title)) << at;
    }
}

TEST(T5SummaryValue, MarksAndTheWholeDateByThePayersFlags)
{
    Payer p;
    p.ADDITIONALSUMMARY = 1;
    p.FILEDLASTYEAR = 0;
    p.LANGUAGEISFRENCH = 1;
    p.CERTIFYDATE = 1;
    const QString today = QStringLiteral("25 Août 2010");
    T5SummaryValue v = T5SummaryValue::of(p, {}, {}, today);
    EXPECT_TRUE(v.additional);
    EXPECT_FALSE(v.filedBefore);
    EXPECT_TRUE(v.french);
    EXPECT_EQ(v.reportDate, today);
    // With this flag off the date stays empty even though today's date is passed in, which leaves
    // the box free on the form.
    p.CERTIFYDATE = 0;
    EXPECT_TRUE(T5SummaryValue::of(p, {}, {}, today).reportDate.isEmpty());
}

// Works on a real payer file in a temporary directory, since the point is what is stored after the
// mark. The dictionary is declared last and so is destroyed before the sink and the directory it
// uses.
class PaperFilingMarkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetGlobals(work);
        d = std::make_unique<DataDictionary>(G.fileNames(), sink);
        ASSERT_TRUE(d->payer.open());
    }
    QTemporaryDir work;
    test::RecordingSink sink;
    std::unique_ptr<DataDictionary> d;
};

TEST_F(PaperFilingMarkTest, OnlyAStoredOneTurnsToTwoAndOtherChangesSurvive)
{
    const struct {
        const char* method;
        const char* after;
    } cases[] = {{"1", "2"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"", ""}};
    // The numbers are kept in the order of `cases`, so that index i means the same payer in both
    // lists further down.
    std::vector<std::int32_t> ids;
    for (const auto& c : cases) {
        const std::int32_t id = test::addPayer(*d, "P");
        Payer read = *d->payer.get(id);
        Payer now = read;
        // Both fields get the same method, so that marking one of them shows whether the other was
        // left alone.
        now.FILINGMETHOD = QString::fromLatin1(c.method);
        now.QUEFILINGMETHOD = QString::fromLatin1(c.method);
        ASSERT_TRUE(d->payer.update(read, now));
        ids.push_back(id);
    }
    // Another window saves a memo while the run is under way.
    Payer first = *d->payer.get(ids[0]);
    Payer memo = first;
    memo.MEMO = QStringLiteral("changed meanwhile");
    // The mark gets only the payers' numbers. It has to change the record as it is stored now;
    // writing back a copy read earlier would lose this memo.
    ASSERT_TRUE(d->payer.update(first, memo));

    // The pointer to member chooses the field to mark. The result counts the records changed, here
    // one of five: a method already at 2 is not counted again, and 3, 4 and the empty one are left
    // as they are.
    EXPECT_EQ(PaperFilingMark(&Payer::FILINGMETHOD).mark(d->payer, ids), 1);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Payer p = *d->payer.get(ids[i]);
        EXPECT_EQ(p.FILINGMETHOD, QString::fromLatin1(cases[i].after)) << cases[i].method;
        EXPECT_EQ(p.QUEFILINGMETHOD, QString::fromLatin1(cases[i].method)) << cases[i].method;
    }
    EXPECT_EQ(d->payer.get(ids[0])->MEMO, QStringLiteral("changed meanwhile"));
    // The first mark left this field at 1, so there is again exactly one record to change.
    EXPECT_EQ(PaperFilingMark(&Payer::QUEFILINGMETHOD).mark(d->payer, ids), 1);
    EXPECT_EQ(d->payer.get(ids[0])->QUEFILINGMETHOD, QStringLiteral("2"));
    EXPECT_TRUE(sink.ids().empty());
}

} // namespace
} // namespace qb
