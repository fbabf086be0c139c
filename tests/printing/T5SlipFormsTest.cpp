/*
 * Checks how the four T5 slip forms, on government or plain paper and three-up or two-up, spread
 * slips over sheets. The tests build slips by hand, feed them to a form as a run and examine the
 * finished pages in memory. The texts on a page tell which slip stands where, and the drawings
 * found on it tell which form and caption were used. Recipients are recognised by a name beginning
 * with R, so the other values the shared helper prints must not begin with that letter.
 */
#include "printing/slips/T5SlipForms.h"
#include "platform/print/PrintFonts.h"
#include "printing/slips/FormT5Slip2upGov.h"
#include "printing/slips/FormT5Slip2upPlain.h"
#include "printing/slips/FormT5Slip3upGov.h"
#include "printing/slips/FormT5Slip3upPlain.h"
#include "printing/slips/T5SlipSheet.h"
#include "support/DrawnForm.h"
#include "support/RecordingSink.h"
#include "support/SlipRun.h"

#include <gtest/gtest.h>

#include <vector>

namespace qb {
namespace {

using print::Page;

// Page checks look for these drawings; an expected list names the form first and its caption
// second.
const std::vector<QString> kSlipForms = {
    T5SlipForms::ThreeUp, T5SlipForms::ThreeUpCopy1, T5SlipForms::ThreeUpCopy4,
    T5SlipForms::TwoUp,   T5SlipForms::TwoUpEnglish, T5SlipForms::TwoUpFrench,
};

// A slip of `payer` whose recipient is named `name`.
T5Slip slip(std::int32_t payer, const QString& name, bool french = false)
{
    // The recipient fills all six lines of its block, so the name prints on the first one, which
    // is where the tests measure from. Neither the other lines nor the payer's name begin with R
    // or X, or names() would report them as recipients.
    Recipient r;
    r.NAME_01 = name;
    r.ADDR_01 = QStringLiteral("1 MAIN");
    r.ADDR_02 = QStringLiteral("UNIT 5");
    r.NAME_02 = QStringLiteral("LINE2");
    r.CITY = QStringLiteral("VICTORIA");
    r.PCODE = QStringLiteral("V8V 1A1");
    r.LANGUAGEISFRENCH = french ? 1 : 0;
    r.DVDACTUAL_10 = Money::fromCents(12345);
    Payer p;
    p.SLIPNAME_01 = QStringLiteral("PAYER%1").arg(payer);
    return {payer, name, T5SlipView::make(r, p, {})};
}

class T5SlipForms_ : public ::testing::Test {
protected:
    T5SlipRun over(const std::vector<T5Slip>& slips) { return test::slipRun(slips, m_sink); }

    // The recipients' names on each page, with their position on the sheet.
    static std::vector<std::vector<std::pair<QString, int>>> names(const std::vector<Page>& pages,
                                                                   int top, int band)
    {
        // The position is the distance below the first slip's name line divided by the height of
        // one slip, in whole numbers. On plain 3-up paper, with top 2240 and band 3531, a name at
        // 5771 gives (5771 - 2240) / 3531 = 1, the second position.
        std::vector<std::vector<std::pair<QString, int>>> out;
        for (const Page& page : pages) {
            // A page without names still gets an empty entry, so one blank sheet too many makes
            // the comparison fail.
            out.emplace_back();
            for (const auto* t : test::dataTexts(page))
                if (t->text.startsWith(u'R') || t->text.startsWith(u'X'))
                    out.back().emplace_back(t->text, (t->box.top() - top) / band);
        }
        return out;
    }

    test::RecordingSink m_sink;
};

std::vector<T5Slip> ofPayers(const std::vector<int>& payers)
{
    // The numbers run on across payers: {1, 1, 2} gives R1 and R2 for payer 1 and R3 for payer 2.
    std::vector<T5Slip> out;
    int n = 0;
    for (int p : payers)
        out.push_back(slip(p, QStringLiteral("R%1").arg(++n)));
    return out;
}

using Sheets = std::vector<std::vector<std::pair<QString, int>>>;

TEST_F(T5SlipForms_, ThreeUpSheetsStartAnewForEachPayer)
{
    // In the first case payer 1 fills a sheet and puts R4 alone on the next. Payer 2 then starts
    // at position 0 of a third sheet, leaving two positions of the second unused.
    const struct {
        std::vector<int> payers;
        Sheets sheets;
    } cases[] = {
        {{1, 1, 1, 1, 2, 2},
         {{{"R1", 0}, {"R2", 1}, {"R3", 2}}, {{"R4", 0}}, {{"R5", 0}, {"R6", 1}}}},
        // A full sheet at the change of payer: no empty sheet between.
        {{1, 1, 1, 2}, {{{"R1", 0}, {"R2", 1}, {"R3", 2}}, {{"R4", 0}}}},
        {{1, 2}, {{{"R1", 0}}, {{"R2", 0}}}},
        {{1, 1, 1, 1, 1}, {{{"R1", 0}, {"R2", 1}, {"R3", 2}}, {{"R4", 0}, {"R5", 1}}}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        for (bool plain : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (plain ? "plain " : "government ") << c.payers.size() << " slips");
            // A form takes the slips out of its run as it goes, so each pass starts with a new
            // run.
            auto run = over(ofPayers(c.payers));
            const T5SlipPages out =
                plain ? FormT5Slip3upPlain::run(run, true) : FormT5Slip3upGov::run(run, true, {});
            EXPECT_EQ(out.result, T5SlipPages::Done);
            // The name is the first line of the recipient block.
            const int top = plain ? 260 + 1980 : 310 + 1983;
            EXPECT_EQ(names(out.pages, top, plain ? 3531 : 4000), c.sheets);
            for (const Page& page : out.pages) {
                EXPECT_EQ(page.size(), plain ? Page::Letter : Page::Legal);
                // Plain paper: every sheet carries the whole form, its empty positions too.
                const std::vector<QString> images = test::drawingsOn(page, kSlipForms);
                // The true passed to the 3-up form picks the Copy1 caption; false picks Copy4, as
                // a later test shows.
                if (plain) {
                    EXPECT_EQ(images, (std::vector<QString>{T5SlipForms::ThreeUp,
                                                            T5SlipForms::ThreeUpCopy1}));
                } else {
                    EXPECT_TRUE(images.empty());
                }
            }
        }
    }
}

// However many slips one payer has, the sheet count of positions stays right.
TEST(T5SlipSheet, CountsPositionsOfTheCurrentSheetOnly)
{
    // newPayer() is asked once per slip and returns how many positions to leave empty before it,
    // so 0 means the slip follows straight on. 100,000 is 3 x 33,333 + 1, hence the single used
    // position at the end.
    T5SlipSheet sheet;
    for (int i = 0; i < 100'000; ++i)
        ASSERT_EQ(sheet.newPayer(1), 0) << i;
    // 100,000 slips leave one on the last sheet: the next payer skips two positions.
    EXPECT_EQ(sheet.newPayer(2), 2);
    EXPECT_EQ(sheet.newPayer(2), 0);
    // Payer 2 now holds two positions, which leaves one to skip.
    EXPECT_EQ(sheet.newPayer(3), 1);
}

TEST_F(T5SlipForms_, TwoUpPrintsTwoCopiesOfEachSlipOnASheetOfItsOwn)
{
    // Each slip takes a whole sheet here, so the change of payer between R2 and R3 leaves no gap.
    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain" : "government");
        auto run = over(ofPayers({1, 1, 2}));
        const T5SlipPages out =
            plain ? FormT5Slip2upPlain::run(run) : FormT5Slip2upGov::run(run, false, {});
        const int top = plain ? 2240 : 310 + 1983;
        EXPECT_EQ(names(out.pages, top, plain ? 3740 : 4000),
                  (Sheets{{{"R1", 0}, {"R1", 1}}, {{"R2", 0}, {"R2", 1}}, {{"R3", 0}, {"R3", 1}}}));
    }
}

TEST_F(T5SlipForms_, TheTestSlipFillsTheFirstSheetOnlyAtTheOffsets)
{
    auto run = over(ofPayers({1, 1}));
    // With no offsets the government print area begins 250 from the left and 310 from the top.
    // These bring it to 250 - 250 = 0 and 310 - 198 = 112, which the corner check below relies on.
    const T5SlipPages out = FormT5Slip2upGov::run(run, true, {-250, -198});
    ASSERT_EQ(out.pages.size(), 1u);
    // Every address line of the three positions is "X" to its box's edge and no further: the
    // recipient's 45 characters, the payer's 36.
    int full = 0;
    for (const auto* t : out.pages[0].texts())
        if (t->text == QString(45, u'X') || t->text == QString(36, u'X')) {
            ++full;
            EXPECT_LE(print::textWidth(t->font, t->text), t->box.width());
            EXPECT_LE(t->box.right(), print::Page::Legal.width());
        }
    EXPECT_EQ(full, 3 * (6 + 5));
    // The offsets put the print area at the sheet's corner, 112 from its top.
    EXPECT_EQ(out.pages[0].texts().front()->box.topLeft(), QPoint(5180, 112 + 20));
    EXPECT_TRUE(m_sink.own().empty()); // every test value fits its box

    // The test sheet needs a slip in the run; an empty run gives no page.
    auto none = over({});
    EXPECT_TRUE(FormT5Slip2upGov::run(none, true, {}).pages.empty());
}

TEST_F(T5SlipForms_, ACancelledRunPrintsNothing)
{
    auto run = over(ofPayers({1, 1, 1, 1}));
    int seen = 0;
    // The first two calls answer false and the third true, so the run is stopped after it has
    // begun, and no page may come back. The counter is captured by reference and has to outlive
    // the run.
    run.cancelled = [&seen] { return ++seen > 2; };
    const T5SlipPages out = FormT5Slip3upPlain::run(run, false);
    EXPECT_EQ(out.result, T5SlipPages::Cancelled);
    EXPECT_TRUE(out.pages.empty());
}

TEST_F(T5SlipForms_, PlainPaperShowsTheCaptionOfTheCopyAndTheRecipientsLanguage)
{
    const auto images = [](const Page& page) { return test::drawingsOn(page, kSlipForms); };
    auto payerCopy = over(ofPayers({1}));
    EXPECT_EQ(images(FormT5Slip3upPlain::run(payerCopy, false).pages.at(0)),
              (std::vector<QString>{T5SlipForms::ThreeUp, T5SlipForms::ThreeUpCopy4}));

    auto mixed = over({slip(1, QStringLiteral("RE")), slip(1, QStringLiteral("RF"), true)});
    const auto pages = FormT5Slip2upPlain::run(mixed).pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(images(pages[0]),
              (std::vector<QString>{T5SlipForms::TwoUp, T5SlipForms::TwoUpEnglish}));
    EXPECT_EQ(images(pages[1]),
              (std::vector<QString>{T5SlipForms::TwoUp, T5SlipForms::TwoUpFrench}));
    // The same data positions in both languages.
    const auto english = test::dataTexts(pages[0]);
    const auto french = test::dataTexts(pages[1]);
    // The loop indexes both lists with one counter, so unequal lengths have to stop the test here.
    ASSERT_EQ(english.size(), french.size());
    for (std::size_t i = 0; i < english.size(); ++i)
        EXPECT_EQ(english[i]->box, french[i]->box);
}

TEST_F(T5SlipForms_, LongNameLinesAndWideInterestPrintSmaller)
{
    T5Slip s = slip(1, QString(39, u'R'));
    s.view = T5SlipView::make(
        [] {
            Recipient r;
            r.NAME_01 = QString(39, u'R');
            r.NAME_02 = QStringLiteral("R2");
            r.ADDR_01 = QStringLiteral("1 MAIN");
            r.ADDR_02 = QStringLiteral("UNIT 5");
            r.PCODE = QStringLiteral("V8V 1A1");
            r.CDNINTEREST = Money::fromCents(100'000'000'000);
            return r;
        }(),
        Payer{}, {});
    auto run = over({s});
    const auto pages = FormT5Slip3upPlain::run(run, true).pages;
    ASSERT_EQ(pages.size(), 1u);
    // Set when the text is met, so that a text which is not printed fails the test instead of
    // being passed over.
    bool name = false, interest = false;
    for (const auto* t : pages[0].texts()) {
        if (t->text == QString(39, u'R')) {
            name = true;
            EXPECT_EQ(t->font.pointSizeF(), 9.0);
        } else if (t->text == QStringLiteral("1,000,000,000.00")) {
            interest = true;
            EXPECT_EQ(t->font.pointSizeF(), 8.0);
            EXPECT_EQ(t->box.left(), 5030);
        } else if (t->text == QStringLiteral("R2")) {
            // The size is chosen line by line: the long name drops to 9 points while the next line
            // of the same block stays at 10.
            EXPECT_EQ(t->font.pointSizeF(), 10.0);
        }
    }
    EXPECT_TRUE(name);
    EXPECT_TRUE(interest);
}

} // namespace
} // namespace qb
