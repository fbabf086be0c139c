// The summary reports as pages and as PDF: each value inside the box of our form drawing.
#include "core/data/JobCode.h"
#include "platform/print/PdfRenderer.h"
#include "printing/forms/FormDrawing.h"
#include "printing/summaries/R3SummaryForm.h"
#include "printing/summaries/SummaryRun.h"
#include "support/DataFixture.h"
#include "support/DrawnForm.h"
#include "support/PdfWords.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

Money m(const char* text)
{
    // `text` must parse as an amount, because the result is dereferenced directly.
    return *Money::parse(QString::fromLatin1(text));
}

// Gives each test its own data directory with one user and open payer, tag and user tables. A test
// adds payers and recipients, runs a summary from snapshot(), turns the pages into a PDF and reads
// the words back by position. Checks thus cover the whole way from record to sheet, and onSheet()
// links a box name in the drawing to the place where its value must stand.
class SummaryPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first: the dictionary takes its file names from the globals set here.
        test::resetGlobals(work);
        d = std::make_unique<DataDictionary>(G.fileNames(), sink);
        ASSERT_TRUE(d->payer.open());
        ASSERT_TRUE(d->tagFile.open());
        ASSERT_TRUE(d->users.open());
        d->users.primeRecord();
        d->users.rec().USERNAME = QStringLiteral("anne");
        d->users.rec().CONTACTGIVENNAME = QStringLiteral("Anne");
        d->users.rec().CONTACTSURNAME = QStringLiteral("Roy");
        d->users.rec().CONTACTPHONE = 6045550101;
        d->users.rec().CERTIFYTITLE = QStringLiteral("Controller");
        ASSERT_TRUE(d->users.insert());
        // Read after the insert, since both the payer tags and the snapshot refer to the user by
        // this key.
        user = d->users.rec().AUTOINC;
    }
    // A payer tagged for `job`, with the fields the forms show.
    std::int32_t payer(const char* name, int job, bool french = false)
    {
        // The summary and slip addresses differ on purpose, so a test can tell which one a form
        // used: the T5 summary shows Vancouver, the RL-3 summary 12 Rue Peel. The summary province
        // is not set here, yet the T5 test expects BC.
        d->payer.primeRecord();
        Payer& p = d->payer.rec();
        p.SUMNAME = QString::fromLatin1(name);
        p.SUMADDR_01 = QStringLiteral("9 King St");
        p.SUMCITY = QStringLiteral("Vancouver");
        p.SUMPCODE = QStringLiteral("V6B 1A1");
        p.SLIPNAME_01 = QString::fromLatin1(name);
        p.SLIPADDR_01 = QStringLiteral("12 Rue Peel");
        p.SLIPCITY = QStringLiteral("Saint-Jean-sur-Richelieu");
        p.SLIPPROV = QStringLiteral("QC");
        p.SLIPPCODE = QStringLiteral("J3B 1A1");
        // Both numbers end in a four-digit part that the forms set apart: 1234567890001 prints as
        // "12345 6789 RZ0001" on plain paper, and 12345678900001 as "1234567890 RS 0001".
        p.ACCTNUMT5 = 1234567890001;
        p.QUEIDENTIFIER = 12345678900001;
        p.UNCLAIMEDAMOUNTS = m("12.50");
        p.LANGUAGEISFRENCH = french ? 1 : 0;
        // EXPECT and not ASSERT, because a GoogleTest ASSERT can only be used in a function that
        // returns void.
        EXPECT_TRUE(d->payer.insert());
        const std::int32_t id = d->payer.rec().AUTOINC;
        // The summaries are run for tagged payers, so the tag must carry the same user as the
        // snapshot and the job of the summary under test.
        test::tagPayer(*d, user, job, id, QString::fromLatin1(name));
        return id;
    }
    void recipient(std::int32_t p, const char* interest, int t5 = 1, int r3 = 1)
    {
        // Relies on the new record being the current one afterwards: the interest is set by
        // reading it back and updating it. `t5` and `r3` are the recipient's slip marks; with `t5`
        // 0 the tests expect the recipient to be left out of the totals, even on the RL-3 summary
        // with `r3` 1.
        test::addRecipient(*d, p, "R", t5, r3);
        Recipient read = d->recipient.rec();
        Recipient now = read;
        now.CDNINTEREST = m(interest);
        ASSERT_TRUE(d->recipient.update(read, now));
    }
    PrintSnapshot snapshot() const
    {
        // `user` has to be the key stored by SetUp, since the contact name, phone and title on the
        // forms come from that record. The date is ready-made text and is expected on the form
        // unchanged.
        return {G.fileNames(), user, Language::English, QStringLiteral("25 Août 2010")};
    }
    std::vector<test::PdfText> pdf(const std::vector<print::Page>& pages)
    {
        // Every call writes to the same name in the test's directory, so a later call replaces the
        // earlier PDF; the word list is what a test keeps.
        const QString path = work.filePath(QStringLiteral("out.pdf"));
        EXPECT_EQ(print::PdfRenderer(sink, Language::English).write(path, pages),
                  print::PrintOutcome::Printed);
        return test::pdfWordList(path);
    }
    // The line of a box of a drawing placed on the sheet where its value prints: through the
    // middle of the box, under the caption at its top.
    static QRectF onSheet(const QString& drawing, QPoint at, const char* box)
    {
        const QRect b = FormDrawing::of(drawing).box(QString::fromLatin1(box));
        // Guards the checks for blank boxes: a box without an area would hold no text and let them
        // pass without looking anywhere.
        EXPECT_FALSE(b.isEmpty()) << box;
        const QRectF onPage(b.translated(at));
        // A band 200 high around the middle of the box, as wide as the box. A box from y 1000 to
        // 1400 on the sheet is read from 1100 to 1300, which leaves out a caption near its top
        // edge.
        return {onPage.left(), onPage.center().y() - 100, onPage.width(), 200};
    }

    // Members are destroyed in reverse order, so the dictionary goes before the sink it was given
    // and before the directory that holds its files. Keep `work` first and `d` after `sink`.
    QTemporaryDir work;
    test::RecordingSink sink;
    std::unique_ptr<DataDictionary> d;
    std::int32_t user = 0;
};

TEST_F(SummaryPages, T5OnPlainPaperPutsEachValueInItsBox)
{
    // The middle recipient carries neither slip mark. Only 1234.56 and 1000 count, which gives the
    // expected 2,234.56 and two slips.
    const std::int32_t north = payer("North Trust", JobT5Summary);
    recipient(north, "1234.56");
    recipient(north, "100", 0, 0);
    recipient(north, "1000");
    PrintedPages out;
    ASSERT_TRUE(SummaryRun::t5(snapshot(), 1, T5SummaryForm(T5SummaryForm::Kind::PlainPaper))
                    .run(sink, {}, out));
    ASSERT_EQ(out.pages.size(), 1u);
    const auto words = pdf(out.pages);
    const struct {
        const char* box;
        const char* text;
    } cases[] = {
        {"YEAR", "2009"},
        {"ACCTNUMT5", "12345 6789 RZ0001"},
        {"SUMNAME", "North Trust"},
        {"SUMCITY", "Vancouver"},
        {"SUMPROV", "BC"},
        {"SUMPCODE", "V6B 1A1"},
        {"TOTCDNINTEREST", "2,234.56"},
        {"TOTSLIPSFILED", "2"},
        {"UNCLAIMEDAMOUNTS", "12.50"},
        {"FILEDBEFOREYES", "X"},
        {"ENGLISH", "X"},
        {"L_CONTACTNAME", "Anne Roy"},
        {"L_CONTACTPHONE", "(604) 555-0101"},
        {"L_CERTIFYTITLE", "Controller"},
        {"L_REPORTDATE", "25 Août 2010"},
    };
    // The expected texts are read as UTF-8 because the report date holds an accented letter;
    // fromLatin1 would turn that letter into two characters.
    for (const auto& c : cases)
        EXPECT_EQ(
            textIn(words, 0, onSheet(T5SummaryForm::Drawing, T5SummaryForm::DrawingAt, c.box)),
            QString::fromUtf8(c.text))
            << c.box;
    // Marks not set and zero totals stay blank.
    for (const char* box :
         {"ADDITIONAL", "FILEDBEFORENO", "FRENCH", "TOTDVDACTUAL_10", "UNCLAIMEDTAX"})
        EXPECT_EQ(textIn(words, 0, onSheet(T5SummaryForm::Drawing, T5SummaryForm::DrawingAt, box)),
                  QString())
            << box;
    // A page that prints as it should leaves no message in the sink.
    EXPECT_TRUE(sink.ids().empty());
}

// Plain paper carries the form as frames and captions at its place, in the payer's language; the
// preprinted government form gets none of it.
TEST_F(SummaryPages, PlainPaperPagesHoldTheirFormAsFramesAndCaptions)
{
    const T5SummaryValue t5 = T5SummaryValue::testPage(QStringLiteral("30 Septembre 2010"));
    R3SummaryValue french;
    // The language argument is English for every page below, so the French drawing can only be
    // chosen through this mark in the value.
    french.french = true;
    const QString t5Form = T5SummaryForm::Drawing, en = R3SummaryForm::DrawingEnglish,
                  fr = R3SummaryForm::DrawingFrench;
    const struct {
        const char* name;
        print::Page page;
        // Drawings that must be on the page and drawings that must not, each with its position on
        // the sheet. Both RL-3 rows list the other language as not held, so a page carrying both
        // forms would fail.
        std::vector<std::pair<QString, QPoint>> held, notHeld;
    } cases[] = {
        {"T5 plain",
         T5SummaryForm(T5SummaryForm::Kind::PlainPaper)
             .page(T5SummaryValue{}, sink, Language::English)
             .value(),
         {{t5Form, T5SummaryForm::DrawingAt}},
         {}},
        {"T5 government",
         T5SummaryForm(T5SummaryForm::Kind::Government).page(t5, sink, Language::English).value(),
         {},
         {{t5Form, T5SummaryForm::DrawingAt}}},
        {"RL-3 English",
         R3SummaryForm().page(R3SummaryValue{}, sink, Language::English).value(),
         {{en, R3SummaryForm::DrawingAt}, {R3SummaryForm::Logo, R3SummaryForm::LogoBox.topLeft()}},
         {{fr, R3SummaryForm::DrawingAt}}},
        {"RL-3 French",
         R3SummaryForm().page(french, sink, Language::English).value(),
         {{fr, R3SummaryForm::DrawingAt}, {R3SummaryForm::Logo, R3SummaryForm::LogoBox.topLeft()}},
         {{en, R3SummaryForm::DrawingAt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [drawing, at] : c.held)
            EXPECT_TRUE(test::holdsDrawing(c.page, drawing, at)) << drawing.toStdString();
        for (const auto& [drawing, at] : c.notHeld)
            EXPECT_FALSE(test::holdsDrawing(c.page, drawing, at)) << drawing.toStdString();
        // True just for the government form. There the count of data texts has to equal the count
        // of all texts, which also rules out a stray caption that belongs to no listed drawing.
        if (c.held.empty()) {
            EXPECT_EQ(test::dataTexts(c.page).size(), c.page.texts().size());
        }
    }
}

TEST_F(SummaryPages, T5TestPageOnTheGovernmentFormFitsEveryWidestValueAndMovesWithTheOffsets)
{
    const T5SummaryValue v = T5SummaryValue::testPage(QStringLiteral("30 Septembre 2010"));
    // Different amounts and signs for x and y, so swapped or negated offsets would move the values
    // out of the boxes read below.
    const AlignmentOffsets offsets{100, -50};
    const T5SummaryForm form(T5SummaryForm::Kind::Government, offsets);
    // misfit() gives an empty string when all values fit. Asking it first shows a width problem by
    // name before the page is examined.
    EXPECT_EQ(form.misfit(v, Language::English), QString());
    const auto page = form.page(v, sink, Language::English);
    ASSERT_TRUE(page);
    const auto words = pdf({*page});
    // The printed values move and the drawing used for lookup does not, so the offsets are added
    // to its position: each box is sought 100 further right and 50 higher.
    const QPoint at = T5SummaryForm::DrawingAt + QPoint(offsets.x, offsets.y);
    // The test page sets every mark at once, so FRENCH and ENGLISH both hold an X, as do both
    // answers on earlier filing. Year and account number are expected with spaces between the
    // characters, unlike on plain paper, where the year reads "2009".
    const struct {
        const char* box;
        const char* text;
    } cases[] = {
        {"YEAR", "9 9 9 9"},
        {"ACCTNUMT5", "9 9 9 9 9 9 9 9 9 R Z 9 9 9 9"},
        {"TOTCDNINTEREST", "9,999,999,999,999.99"},
        {"TOTDVDACTUAL_10", "99,999,999,999.99"},
        {"UNCLAIMEDTAX", "999,999,999.99"},
        {"TOTSLIPSFILED", "9,999"},
        {"L_CONTACTPHONE", "999 999-9999"},
        {"L_REPORTDATE", "30 Septembre 2010"},
        {"FRENCH", "X"},
        {"FILEDBEFORENO", "X"},
        {"FILEDBEFOREYES", "X"},
        {"ENGLISH", "X"},
        {"ADDITIONAL", "X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textIn(words, 0, onSheet(T5SummaryForm::Drawing, at, c.box)),
                  QString::fromLatin1(c.text))
            << c.box;
    // The title is 26 times the letter X, looked for as one word that must lie within the band of
    // its box.
    EXPECT_TRUE(test::inside(words, 0, QString(26, u'X'),
                             onSheet(T5SummaryForm::Drawing, at, "L_CERTIFYTITLE")));
    EXPECT_TRUE(sink.ids().empty());
}

TEST_F(SummaryPages, CopiesInARowAndATotalTooWideStopsThatPayerOnly)
{
    // The two amounts add up to 100,000,000,000.99. Each recipient is ordinary by itself; it is
    // the payer's total that outgrows the box on plain paper.
    const std::int32_t big = payer("Big Fund", JobT5Summary);
    recipient(big, "99999999999.99");
    recipient(big, "1");
    const std::int32_t small = payer("Small Fund", JobT5Summary);
    recipient(small, "5");
    // Has no recipients at all, yet it is expected to get its pages like the others.
    const std::int32_t west = payer("West Fund", JobT5Summary);
    PrintedPages out;
    ASSERT_TRUE(SummaryRun::t5(snapshot(), 3, T5SummaryForm(T5SummaryForm::Kind::PlainPaper))
                    .run(sink, {}, out));
    // With three copies the pages go payer by payer, not as three full sets. The payer that does
    // not fit adds no page and is listed by name, while the run still returns true and goes on.
    EXPECT_EQ(out.payerOfPage, (std::vector<std::int32_t>{small, small, small, west, west, west}));
    EXPECT_EQ(out.notPrinted, QStringList{QStringLiteral("Big Fund")});
    // An ASSERT, because the checks that follow read the first message and need it to exist.
    ASSERT_EQ(sink.own().size(), 1u);
    EXPECT_TRUE(sink.own()[0].text.contains(QStringLiteral("Big Fund")));
    // The line as the form names it, never a field's name.
    EXPECT_TRUE(
        sink.own()[0].text.contains(QStringLiteral("line 13 - interest from Canadian sources")));
    EXPECT_FALSE(sink.own()[0].text.contains(QStringLiteral("TOTCDNINTEREST")));
    // The interest box of the government form is wider: the same payer prints there.
    PrintedPages govt;
    ASSERT_TRUE(SummaryRun::t5(snapshot(), 1, T5SummaryForm(T5SummaryForm::Kind::Government))
                    .run(sink, {}, govt));
    // One copy each, so a page's index is also the payer's index here, and page 2 is West Fund,
    // used below.
    EXPECT_EQ(govt.payerOfPage, (std::vector<std::int32_t>{big, small, west}));
    // A payer without recipients prints zero totals blank, its slip count 0.
    const auto words = pdf({govt.pages[2]});
    EXPECT_EQ(textIn(words, 0,
                     onSheet(T5SummaryForm::Drawing, T5SummaryForm::DrawingAt, "TOTSLIPSFILED")),
              QStringLiteral("0"));
}

TEST_F(SummaryPages, CancelStopsBeforeTheNextPayer)
{
    payer("A Fund", JobT5Summary);
    payer("B Fund", JobT5Summary);
    PrintedPages out;
    // Shared by both callbacks and captured by reference, so it must outlive the run. It stands
    // for the count of payers done as last reported.
    std::int64_t done = 0;
    RunSteps steps;
    // False while `done` is 0, so the first payer is printed. Its progress report sets `done` to
    // 1, and the next question stops the run before B Fund.
    steps.cancelled = [&done] { return done >= 1; };
    steps.progress = [&done](std::int64_t n) { done = n; };
    // A cancelled run returns false, but the page finished before the stop stays in `out`.
    EXPECT_FALSE(SummaryRun::t5(snapshot(), 1, T5SummaryForm(T5SummaryForm::Kind::PlainPaper))
                     .run(sink, steps, out));
    EXPECT_EQ(out.pages.size(), 1u);
}

TEST_F(SummaryPages, R3InThePayersLanguageWithTheTransmitterForInternetFilers)
{
    const std::int32_t paper = payer("Fonds Laurier", JobRL3Summary, true);
    recipient(paper, "300");
    // Not marked for a T5 slip. The expected total of 300.00 and the count of 1 show that its 50
    // is not added.
    recipient(paper, "50", 0, 1);
    const std::int32_t internet = payer("Maple Trust", JobRL3Summary);
    {
        // The update takes the record as read and the record as wanted, so an untouched copy is
        // kept beside the changed one.
        Payer read = *d->payer.get(internet);
        Payer now = read;
        now.QUEFILINGMETHOD = QStringLiteral("3");
        now.SLIPNAME_02 = QStringLiteral("Second Line");
        // A city of 26 wide letters, and one of 28 for the transmitter below, check that long
        // names still print in full with the province on the same line.
        now.SLIPCITY = QString(26, u'C');
        ASSERT_TRUE(d->payer.update(read, now));
    }
    recipient(internet, "10");
    ASSERT_TRUE(d->transmitter.open());
    d->transmitter.primeRecord();
    d->transmitter.rec().NAME01 = QStringLiteral("Gestion Lemieux");
    d->transmitter.rec().CITY = QString(28, u'T');
    d->transmitter.rec().QUENPNUMBER = 123456;
    ASSERT_TRUE(d->transmitter.insert());

    PrintedPages out;
    ASSERT_TRUE(SummaryRun::r3(snapshot(), 1).run(sink, {}, out));
    // An ASSERT, since the page numbers used from here on rest on this order: 0 is the French
    // paper filer, 1 the English internet filer.
    ASSERT_EQ(out.payerOfPage, (std::vector<std::int32_t>{paper, internet}));
    const auto words = pdf(out.pages);
    const QPoint at = R3SummaryForm::DrawingAt;
    const QString fr = R3SummaryForm::DrawingFrench;
    const QString en = R3SummaryForm::DrawingEnglish;
    const auto text = [&words](int page, const QString& drawing, QPoint where, const char* box) {
        return textIn(words, page, onSheet(drawing, where, box));
    };
    // The French form for the French payer, the English one for the other.
    EXPECT_TRUE(test::inside(words, 0, QStringLiteral("Sommaire 3"), QRectF(0, 0, 8500, 1000)));
    EXPECT_TRUE(test::inside(words, 1, QStringLiteral("RL-3 Summary"), QRectF(0, 0, 8500, 1000)));
    // Searched over the whole sheet of 8500 by 11000, not just the title area, so no part of the
    // English form may appear on the French page.
    EXPECT_FALSE(test::inside(words, 0, QStringLiteral("Summary"), QRectF(0, 0, 8500, 11000)));
    // The filing method decides where the slip count goes: TOTSLIPSFILED for the paper filer,
    // TOTSLIPSFILED_3 for method 3, with the other box blank. Transmitter lines are expected only
    // for method 3. A single name goes into the second name line and leaves the first blank, for
    // the payer and the transmitter alike; two names fill both.
    const struct {
        int page;
        const char* box;
        const char* value;
    } cases[] = {
        {0, "L_PAYERNAME02", "Fonds Laurier"},
        {0, "L_PAYERNAME01", ""},
        {0, "L_PAYERADDR02", "12 Rue Peel"},
        {0, "L_PAYERCITYPROV", "Saint-Jean-sur-Richelieu, QC"},
        {0, "PYR_QUEIDENTIFIER", "1234567890 RS 0001"},
        {0, "TOTCDNINTEREST", "300.00"},
        {0, "TOTBOXESAJ", "300.00"},
        {0, "TOTINVINC", "300.00"},
        {0, "TOTSLIPSFILED", "1"},
        {0, "TOTSLIPSFILED_3", ""},
        {0, "L_TRANSNAME01", ""},
        {0, "L_CONTACTPHONE", "(604) 555-0101"},
        {0, "L_CONTACTPHONE_2", "(604) 555-0101"},
        {1, "L_PAYERNAME01", "Maple Trust"},
        {1, "L_PAYERNAME02", "Second Line"},
        {1, "L_PAYERCITYPROV", "CCCCCCCCCCCCCCCCCCCCCCCCCC, QC"},
        {1, "TOTSLIPSFILED", ""},
        {1, "TOTSLIPSFILED_3", "1"},
        {1, "L_TRANSNAME02", "Gestion Lemieux"},
        {1, "L_TRANSCITYPROV", "TTTTTTTTTTTTTTTTTTTTTTTTTTTT, QC"},
        {1, "TRA_QUENPNUMBER", "123456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(c.page, c.page == 0 ? fr : en, at, c.box), QString::fromLatin1(c.value))
            << c.page << " " << c.box;
    // One name line stands at the address lines' place, a second one under the first's.
    const auto leftOf = [&words](int page, const char* word) {
        // Takes the first word on the page that matches exactly, so it suits words that do not
        // occur earlier on the same page.
        for (const auto& w : words)
            if (w.page == page && w.text == QString::fromLatin1(word))
                return w.box.left();
        // A missing word gives -1, far outside the tolerance of 30 around the expected edges, so
        // the check fails instead of passing by chance.
        return -1.0;
    };
    // The single name begins at 800, whereas both lines of a two-line name begin at 1850.
    EXPECT_NEAR(leftOf(0, "Fonds"), 800, 30);
    EXPECT_NEAR(leftOf(1, "Maple"), 1850, 30);
    EXPECT_NEAR(leftOf(1, "Second"), 1850, 30);
    EXPECT_TRUE(sink.ids().empty());
}

} // namespace
} // namespace qb
