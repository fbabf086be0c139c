// The label reports as PDF: each label's lines inside its place on the sheet.
#include "core/data/JobCode.h"
#include "platform/print/PdfRenderer.h"
#include "printing/labels/LabelRun.h"
#include "printing/labels/LabelSheet.h"
#include "support/DataFixture.h"
#include "support/PdfWords.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Fills a data set in a temporary folder, runs the label job on it and reads the words back from
// the PDF. The cases thus check where the text really lands, beside the counts the job returns.
class LabelPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, because the dictionary below takes its file names from the globals.
        test::resetGlobals(work);
        d = std::make_unique<DataDictionary>(G.fileNames(), sink);
        ASSERT_TRUE(d->payer.open());
        ASSERT_TRUE(d->tagFile.open());
        ASSERT_TRUE(d->printOne45.open());
    }
    // Adds a payer with a full slip address and tags it for the payer label job; without the tag
    // the job would not have it to print.
    std::int32_t payer(const char* name, std::int32_t t5Slips)
    {
        const std::int32_t id = test::addPayer(*d, name);
        // The record as read is kept beside the changed copy, because update() takes both.
        Payer read = *d->payer.get(id);
        Payer now = read;
        now.SLIPNAME_01 = QString::fromLatin1(name);
        now.SLIPADDR_01 = QStringLiteral("9 King St");
        now.SLIPCITY = QStringLiteral("Halifax");
        now.SLIPPROV = QStringLiteral("NS");
        now.SLIPPCODE = QStringLiteral("B3H 1A1");
        // The number of labels this payer gets: 4 slips print four labels.
        now.NUMBERSLIPST5 = t5Slips;
        EXPECT_TRUE(d->payer.update(read, now));
        test::tagPayer(*d, 1, JobPayerLabels, id, QString::fromLatin1(name));
        return id;
    }
    // Adds a recipient and lists it for the recipient label job. `t5` is its number of T5 slips,
    // and 0 keeps it off the T5 labels.
    void listed(std::int32_t payerId, const char* name, int t5)
    {
        const std::int32_t r = test::addRecipient(*d, payerId, name, t5, 0);
        // The record is primed before its fields are set, and insert() then writes what rec()
        // holds.
        d->printOne45.primeRecord();
        d->printOne45.rec().USER = 1;
        d->printOne45.rec().TAGNUMBER = JobRecipientLabels;
        d->printOne45.rec().PAYERAUTOINC = payerId;
        d->printOne45.rec().NAME = QString::fromLatin1(name);
        d->printOne45.rec().RCPTAUTOINC = r;
        ASSERT_TRUE(d->printOne45.insert());
    }
    std::vector<test::PdfText> pdf(const std::vector<print::Page>& pages)
    {
        // A second call within a test writes over the same file, so the words are read before
        // returning.
        const QString path = work.filePath(QStringLiteral("labels.pdf"));
        EXPECT_EQ(print::PdfRenderer(sink, Language::English).write(path, pages),
                  print::PrintOutcome::Printed);
        return test::pdfWordList(path);
    }
    // The place of label k of a page.
    static QRectF label(const LabelSheet& sheet, int k)
    {
        // The height is the row pitch, so a place reaches down to the top of the next row.
        return QRectF(QRect(sheet.labelCorner(k), QSize(sheet.labelWidth, sheet.rowPitch)));
    }
    PrintSnapshot snapshot() const { return {G.fileNames(), 1, Language::English, {}}; }

    // Members go in reverse order: the dictionary first, then the sink it reports to, then the
    // folder with its files.
    QTemporaryDir work;
    test::RecordingSink sink;
    std::unique_ptr<DataDictionary> d;
};

TEST_F(LabelPages, PayerLabelsStartAfterTheSkippedOnesAndRunOntoTheNextSheet)
{
    payer("Alder Fund", 4);
    payer("Birch Fund", 12);
    LabelChoices choices;
    choices.t5 = true;
    // A sheet holds 20 labels, so 25 leaves 5 and printing starts at label 5, counted from 0. Four
    // labels for Alder fill 5 to 8 and eleven for Birch 9 to 19; Birch's twelfth opens the next
    // sheet.
    choices.skip = 25; // five used on the re-fed sheet
    PrintedPages out;
    ASSERT_TRUE(LabelRun(snapshot(), LabelRun::Kind::Payers, choices, {}).run(sink, {}, out));
    EXPECT_EQ(out.labels, 16);
    // The next free label: 5 skipped and 16 printed make 21, which is label 1 of the second sheet.
    EXPECT_EQ(out.position, 1);
    ASSERT_EQ(out.pages.size(), 2u);
    const auto words = pdf(out.pages);
    const LabelSheet sheet = LabelSheet::of(1);
    // An empty text means that the label stays blank: the last one skipped and the first one after
    // the run.
    const struct {
        int page, label;
        const char* text;
    } cases[] = {
        {0, 4, ""},
        {0, 5, "Alder Fund 9 King St Halifax, NS B3H 1A1"},
        {0, 8, "Alder Fund 9 King St Halifax, NS B3H 1A1"},
        {0, 9, "Birch Fund 9 King St Halifax, NS B3H 1A1"},
        {0, 19, "Birch Fund 9 King St Halifax, NS B3H 1A1"},
        {1, 0, "Birch Fund 9 King St Halifax, NS B3H 1A1"},
        {1, 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textIn(words, c.page, label(sheet, c.label)), QString::fromLatin1(c.text))
            << c.page << "/" << c.label;
}

TEST_F(LabelPages, RecipientLabelsOfTheTickedKindAndATestRowOnTheThreeAcrossSheet)
{
    const std::int32_t p = payer("Cedar Fund", 0);
    listed(p, "Ann Lee", 1);
    // Has no T5 slip and must leave no gap: Cy Lam follows Ann Lee directly.
    listed(p, "Bob Ray", 0);
    listed(p, "Cy Lam", 1);
    LabelChoices choices;
    choices.formType = 2;
    choices.t5 = true;
    choices.skip = 2;
    const LabelSheet sheet = LabelSheet::of(2);
    PrintedPages out;
    ASSERT_TRUE(LabelRun(snapshot(), LabelRun::Kind::Recipients, choices, {}).run(sink, {}, out));
    // Two skipped and two printed, so the next free label is 4.
    EXPECT_EQ(out.position, 4);
    auto words = pdf(out.pages);
    // A recipient without a city still prints the province after the comma.
    EXPECT_EQ(textIn(words, 0, label(sheet, 2)), QStringLiteral("Ann Lee , BC"));
    EXPECT_EQ(textIn(words, 0, label(sheet, 3)), QStringLiteral("Cy Lam , BC"));

    PrintedPages test;
    // The print moves 50 across and 100 down, and the places checked below are moved by the same
    // amounts.
    const AlignmentOffsets offsets{50, 100};
    ASSERT_TRUE(LabelRun(snapshot(), LabelRun::Kind::Recipients, choices, offsets, true)
                    .run(sink, {}, test));
    EXPECT_EQ(test.labels, 3);
    EXPECT_EQ(test.position, 5);
    words = pdf(test.pages);
    // Fifty "X" are cut at the line's edge: each of the six lines lies inside its label.
    for (int k = 2; k < 5; ++k) {
        // The whole word must lie in the moved place, so a line that ran over the edge would not
        // be counted and the six would not be reached.
        const QRectF place = label(sheet, k).translated(offsets.x, offsets.y);
        const auto starts = std::count_if(words.begin(), words.end(), [&](const auto& w) {
            return w.text.startsWith(QString(20, u'X')) && place.contains(w.box);
        });
        EXPECT_EQ(starts, 6) << k;
    }
}

} // namespace
} // namespace qb
