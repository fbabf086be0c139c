// Printing through a real CUPS queue, as a user's job prints: the tests' own cupsd with a
// cups-pdf queue, the shared printer pointed at it, and the PDF that the queue writes read back.
#include "platform/print/CurrentPrinter.h"
#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"
#include "platform/print/PrinterRenderer.h"
#include "printing/slips/FormT5Slip2upPlain.h"
#include "printing/slips/FormT5Slip3upPlain.h"
#include "printing/summaries/T5SummaryForm.h"
#include "support/CupsPdfQueue.h"
#include "support/PdfWords.h"
#include "support/RecordingSink.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qb {
namespace {

// What pdfinfo says of a PDF under `key` ("Pages", "Page size").
QString pdfInfo(const QString& pdf, const QString& key)
{
    // An exit code other than 0, a pdfinfo that never starts and one that runs past 30 seconds all
    // give the bracketed text, so a failed comparison shows that the tool failed. An empty string
    // means that pdfinfo ran but printed no such key.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("(pdfinfo failed)");
    // The colon must follow the key at once, so "Page" would not match the "Page size:" line. The
    // padding after it goes too: "Pages:           2" gives "2".
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).simplified();
    return QString();
}

// One slip whose surname and payer id vary, while address, amount and payer names stay fixed. The
// 130400 cents are the "1,304.00" that the two-up job looks for.
T5Slip slip(const char* surname, std::int32_t payerId)
{
    Recipient r;
    r.NAME_01 = QString::fromLatin1(surname);
    r.ADDR_01 = QStringLiteral("12 OAK");
    r.CITY = QStringLiteral("KELOWNA");
    r.CDNINTEREST = Money::fromCents(130400);
    Payer p;
    p.SLIPNAME_01 = QStringLiteral("ACMECO");
    p.SLIPCITY = QStringLiteral("TORONTO");
    return {payerId, {}, T5SlipView::make(r, p, {})};
}

// Feeds the slips to a form one at a time, in order, then nullopt for the end. The run keeps only
// a pointer to the sink, so the sink must outlive it.
T5SlipRun over(std::vector<T5Slip> slips, MessageSink& sink)
{
    // The list is shared because the function in `next` may be copied: each copy takes from the
    // same remaining slips, so none is handed out twice, and the list lives on after this function
    // returns.
    auto left = std::make_shared<std::vector<T5Slip>>(std::move(slips));
    T5SlipRun run;
    run.next = [left]() -> std::optional<T5Slip> {
        if (left->empty())
            return std::nullopt;
        T5Slip s = left->front();
        left->erase(left->begin());
        return s;
    };
    run.sink = &sink;
    return run;
}

// One print job and what must be found after it. The pages are built by a function so that their
// messages go to the sink of the run that asks for them, and so that the first job can be built
// again at the end.
struct QueueJob {
    const char* title; // letters and digits: cups-pdf names its file after it
    std::function<std::vector<print::Page>(MessageSink&)> pages;
    // Checked three times: against the pages built, the document the queue received and the PDF it
    // wrote.
    int sheets;
    QStringList words; // on the sheets, once each at least
    // The words are in the PDF the queue wrote too. CUPS's PostScript step makes a page that
    // holds a form drawing (an image with transparency) one image: its words are then only in
    // the document the queue received.
    bool wordsWritten = false;
};

// Each job goes through the same steps: build the pages, print them under a title of their own,
// then find the queue's PDF by that title and compare both documents with the job. The test is
// skipped, not failed, where the tools or a queue are lacking.
TEST(CupsQueue, SlipsAndASummaryPrintThroughARealQueue)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    test::CupsPdfQueue queue;
    if (!queue.unavailable().isEmpty())
        GTEST_SKIP() << "no CUPS queue of the test's own: " << queue.unavailable().toStdString();

    // The process id keeps titles of test processes running at the same time apart; in process
    // 4242 the first job is "qbcups4242text".
    const QString prefix = QStringLiteral("qbcups%1").arg(QCoreApplication::applicationPid());
    const QueueJob jobs[] = {
        {"text",
         [](MessageSink& sink) {
             std::vector<print::Page> pages(2);
             print::PageArea(pages[0], QPoint(500, 500), sink, Language::English)
                 .text(QRect(0, 0, 4000, 200), QStringLiteral("FIRST SHEET"),
                       print::printFont(print::Face::Sans, 12));
             print::PageArea(pages[1], QPoint(500, 500), sink, Language::English)
                 .text(QRect(0, 0, 4000, 200), QStringLiteral("SECOND SHEET"),
                       print::printFont(print::Face::Mono, 10));
             return pages;
         },
         2,
         {QStringLiteral("FIRST"), QStringLiteral("SECOND"), QStringLiteral("SHEET")},
         true},
        {"slips2up",
         [](MessageSink& sink) {
             auto run = over({slip("GAGNON", 1), slip("PINE", 1)}, sink);
             return FormT5Slip2upPlain::run(run).pages;
         },
         2,
         {QStringLiteral("GAGNON"), QStringLiteral("PINE"), QStringLiteral("1,304.00")}},
        {"slips3up",
         [](MessageSink& sink) {
             // Payer 2 starts a sheet of its own.
             auto run = over({slip("GAGNON", 1), slip("PINE", 1), slip("ROY", 2)}, sink);
             return FormT5Slip3upPlain::run(run, true).pages;
         },
         2,
         {QStringLiteral("GAGNON"), QStringLiteral("ROY"), QStringLiteral("ACMECO")}},
        {"summary",
         [](MessageSink& sink) {
             // 223456 cents must come out as "2,234.56" on the one summary sheet.
             Payer p;
             p.SUMNAME = QStringLiteral("NORTH TRUST");
             p.SUMCITY = QStringLiteral("VANCOUVER");
             T5SummaryTotals totals;
             totals.amounts[T5SummaryTotals::CDNINTEREST] = Money::fromCents(223456);
             totals.slips = 2;
             const auto v = T5SummaryValue::of(p, totals, {}, QStringLiteral("25 August 2010"));
             return std::vector<print::Page>{T5SummaryForm(T5SummaryForm::Kind::PlainPaper)
                                                 .page(v, sink, Language::English)
                                                 .value()};
         },
         1,
         {QStringLiteral("NORTH"), QStringLiteral("VANCOUVER"), QStringLiteral("2,234.56")}},
    };

    ASSERT_TRUE(print::CurrentPrinter::exists(QString::fromLatin1(test::CupsPdfQueue::Name)));
    // Selecting must come before the loop, since all jobs print through the one shared printer and
    // none selects it again.
    ASSERT_TRUE(print::CurrentPrinter::select(QString::fromLatin1(test::CupsPdfQueue::Name),
                                              print::CurrentPrinter::AutoSelectBin, false));
    QPrinter& printer = print::CurrentPrinter::printer();
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.title);
        // A new sink for each job, so the check for no messages covers this job alone.
        test::RecordingSink sink;
        const QString title = prefix + QString::fromLatin1(job.title);
        // The name must be set before printing, because the output is looked up by it afterwards.
        printer.setDocName(title);
        const auto pages = job.pages(sink);
        ASSERT_EQ(int(pages.size()), job.sheets);
        EXPECT_EQ(print::PrinterRenderer(sink, Language::English).print(printer, pages),
                  print::PrintOutcome::Printed);
        EXPECT_TRUE(sink.own().empty()) << sink.ownTitles().join(u',').toStdString();
        const QString pdf = queue.output(title, 30000);
        // Fatal, since the checks that follow read this file.
        ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no PDF";
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QString::number(job.sheets));
        // PDF sizes are in points, 72 to the inch: 8.5 x 11 inches is 612 x 792. Only the start is
        // compared because pdfinfo adds the unit and paper name.
        EXPECT_TRUE(pdfInfo(pdf, QStringLiteral("Page size")).startsWith(u"612 x 792"))
            << pdfInfo(pdf, QStringLiteral("Page size")).toStdString(); // letter
        // The document as it reached the queue, so a wrong title or page count can be told from
        // one that arose in the queue's own conversion.
        const QString received = queue.lastDocument();
        EXPECT_EQ(pdfInfo(received, QStringLiteral("Title")), title);
        EXPECT_EQ(pdfInfo(received, QStringLiteral("Pages")), QString::number(job.sheets));
        const auto sent = test::pdfWords(received);
        const auto written = test::pdfWords(pdf);
        for (const QString& word : job.words) {
            // At least once, not exactly once: "SHEET" stands on both pages of the text job.
            EXPECT_GE(sent.count(word), 1u) << word.toStdString();
            if (job.wordsWritten) {
                EXPECT_GE(written.count(word), 1u) << word.toStdString();
            }
        }
    }

    // The queue taken away: the print fails and says so, naming it.
    ASSERT_TRUE(queue.run(QStringLiteral("lpadmin"),
                          {QStringLiteral("-x"), QString::fromLatin1(test::CupsPdfQueue::Name)}));
    // The printer still points at the queue just deleted, and the text job's pages are built
    // afresh for this sink, which must end with the print's one message.
    test::RecordingSink sink;
    EXPECT_EQ(print::PrinterRenderer(sink, Language::English).print(printer, jobs[0].pages(sink)),
              print::PrintOutcome::Failed);
    ASSERT_EQ(sink.own().size(), 1u);
    EXPECT_EQ(sink.own()[0].text,
              QStringLiteral("The pages could not be sent to the printer QBPDF: it is not "
                             "installed."));
}

} // namespace
} // namespace qb
