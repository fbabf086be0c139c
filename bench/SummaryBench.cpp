// T5 summaries of payers with 1,000 recipients each, and recipient labels, from the files to a
// PDF: the time grows linearly with the recipients.
#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "platform/MessageSink.h"
#include "platform/print/PdfRenderer.h"
#include "printing/labels/LabelRun.h"
#include "printing/summaries/SummaryRun.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The tags and print list rows are written for this user, and the snapshots must carry the same
// number for the runs to find them.
constexpr std::int32_t kUser = 1;

// `payers` tagged for `job`, each with `each` recipients that have both slips; for the labels,
// every recipient in the print list of (user, 605).
struct Files {
    // The folder is deleted with this object, so it has to outlive the runs that read it through
    // `names`.
    QTemporaryDir dir;
    qb::FileNames names;

    // The dictionary and its sink are local to the constructor, so the generated files are closed
    // again when it ends. The runs get `names` through their snapshot instead of an open
    // dictionary.
    Files(int payers, int each, bool printList)
    {
        qb::SilentSink sink;
        names = qb::FileNames::of(dir.path(), dir.path(), QString());
        qb::DataDictionary d(names, sink);
        // A folder without data shows up later, when the benchmarks compare the pages or labels
        // made with the number they expect.
        if (!d.payer.open() || !d.tagFile.open() || !d.printOne45.open())
            return;
        qb::Dictionary::Transaction tx(d);
        for (int p = 0; p < payers; ++p) {
            d.payer.primeRecord();
            // Four padded digits make the order by name the order by number: Payer 0002 comes
            // before Payer 0010.
            d.payer.rec().SUMNAME = QStringLiteral("Payer %1").arg(p, 4, 10, QChar(u'0'));
            d.payer.rec().SUMADDR_01 = QStringLiteral("%1 King St").arg(p);
            d.payer.rec().SUMCITY = QStringLiteral("Vancouver");
            d.payer.insert();
            // Read after the insert, which assigns the number. The tag, the recipients and the
            // print list rows all refer to the payer by it.
            const std::int32_t id = d.payer.rec().AUTOINC;
            d.tagFile.primeRecord();
            d.tagFile.rec().USR = kUser;
            d.tagFile.rec().TBL = qb::JobT5Summary;
            d.tagFile.rec().PTR = id;
            d.tagFile.rec().PAYERAUTOINC = id;
            d.tagFile.rec().SUMNAME = d.payer.rec().SUMNAME;
            d.tagFile.insert();
            for (int r = 0; r < each; ++r) {
                d.recipient.primeRecord();
                // `e` refers to the file's own record buffer, so after the insert it still holds
                // the name that the print list row copies below.
                qb::Recipient& e = d.recipient.rec();
                e.PAYERAUTOINC = id;
                e.NAME_01 = QStringLiteral("Recipient %1").arg(r);
                e.ADDR_01 = QStringLiteral("%1 Main St").arg(r);
                e.CITY = QStringLiteral("Halifax");
                e.PCODE = QStringLiteral("B3H 1A1");
                e.PRINT_T5 = e.PRINT_R3 = 1;
                // Amounts differ by a cent from one recipient to the next: 123.45 for the first
                // and 133.44 for the thousandth.
                e.CDNINTEREST = qb::Money::fromCents(12345 + r);
                e.DVDACTUAL_10 = qb::Money::fromCents(500 + r);
                d.recipient.insert();
                // The summaries work from the tagged payers, so their files go without print list
                // rows.
                if (!printList)
                    continue;
                d.printOne45.primeRecord();
                d.printOne45.rec().USER = kUser;
                d.printOne45.rec().TAGNUMBER = qb::JobRecipientLabels;
                d.printOne45.rec().PAYERAUTOINC = id;
                d.printOne45.rec().NAME = e.NAME_01;
                d.printOne45.rec().RCPTAUTOINC = d.recipient.rec().AUTOINC;
                d.printOne45.insert();
            }
        }
        tx.commit();
    }
};

void toPdf(benchmark::State& state, const QTemporaryDir& dir, const qb::PrintedPages& out,
           qb::MessageSink& sink)
{
    // Repeated iterations write to the same path in the data folder, and the PDF goes when that
    // folder is removed.
    if (qb::print::PdfRenderer(sink, qb::Language::English)
            .write(dir.filePath(QStringLiteral("bench.pdf")), out.pages) !=
        qb::print::PrintOutcome::Printed)
        state.SkipWithError("the PDF was not written");
}

void BM_T5SummariesToPdf(benchmark::State& state)
{
    // The data is generated once before the loop, so the timing covers the run and the PDF.
    const Files files(int(state.range(0)), 1000, false);
    qb::SilentSink sink;
    // A fixed date string keeps the printed text independent of the day the benchmark runs.
    const qb::PrintSnapshot snapshot{files.names, kUser, qb::Language::English,
                                     QStringLiteral("25 Feb 2010")};
    for (auto _ : state) {
        qb::PrintedPages out;
        // One page is expected for each payer, so 10 payers must give 10 pages. The page count is
        // looked at after the run itself has succeeded.
        if (!qb::SummaryRun::t5(snapshot, 1, qb::T5SummaryForm(qb::T5SummaryForm::Kind::PlainPaper))
                 .run(sink, {}, out) ||
            out.pages.size() != std::size_t(state.range(0)))
            state.SkipWithError("the summaries were not produced");
        toPdf(state, files.dir, out, sink);
    }
    // Complexity is fitted against recipients, not payers: 100 payers count as N = 100,000.
    state.SetComplexityN(state.range(0) * 1000);
    // The value is the work of one iteration; the counter's flag multiplies it by the iterations
    // and divides by the time.
    state.counters["recipients/s"] = benchmark::Counter(
        double(state.range(0) * 1000), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_T5SummariesToPdf)
    ->Arg(10)
    ->Arg(100)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_RecipientLabelsToPdf(benchmark::State& state)
{
    // The argument counts labels and must be a multiple of 1,000. 10,000 gives 10 payers, but
    // 1,500 would give one payer with 1,000 recipients and fail the label check below.
    const Files files(int(state.range(0) / 1000), 1000, true);
    qb::SilentSink sink;
    const qb::PrintSnapshot snapshot{files.names, kUser, qb::Language::English, QString()};
    qb::LabelChoices choices;
    choices.t5 = true;
    for (auto _ : state) {
        qb::PrintedPages out;
        // The generated recipients all have PRINT_T5 set and a row in the print list, so exactly
        // one label is expected for each.
        if (!qb::LabelRun(snapshot, qb::LabelRun::Kind::Recipients, choices, {})
                 .run(sink, {}, out) ||
            out.labels != state.range(0))
            state.SkipWithError("the labels were not produced");
        toPdf(state, files.dir, out, sink);
    }
    state.SetComplexityN(state.range(0));
    state.counters["labels/s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RecipientLabelsToPdf)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
