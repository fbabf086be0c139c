// One page of each of our forms, written to PDF and drawn from it at 300 dots an inch by
// pdftoppm, as a printer's filter or a viewer draws it: what every sheet costs the printer. A
// plain-paper slip page is measured against a label page, plain text on blank paper.
#include "platform/MessageSink.h"
#include "platform/print/PdfRenderer.h"
#include "printing/labels/LabelReport.h"
#include "printing/slips/FormT5Slip2upPlain.h"
#include "printing/slips/FormT5Slip3upPlain.h"
#include "printing/summaries/T5SummaryForm.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

// Three slips of one payer: a full sheet of the 3-up form, the first sheet of the 2-up one.
qb::T5SlipPages slips(const std::function<qb::T5SlipPages(qb::T5SlipRun&)>& form,
                      qb::MessageSink& sink)
{
    qb::Recipient r;
    r.NAME_01 = QStringLiteral("Recipient 000001");
    r.ADDR_01 = QStringLiteral("1 Main Street");
    r.CITY = QStringLiteral("Victoria");
    r.PCODE = QStringLiteral("V8V 1A1");
    r.SIN_1 = 46454286;
    r.DVDACTUAL_24 = qb::Money::fromCents(100000);
    r.CDNINTEREST = qb::Money::fromCents(5000);
    qb::Payer p;
    p.SLIPNAME_01 = QStringLiteral("Payer 1");
    p.SLIPCITY = QStringLiteral("Toronto");
    int left = 3;
    qb::T5SlipRun run;
    run.next = [&]() -> std::optional<qb::T5Slip> {
        // The test reads left before lowering it: 3, 2 and 1 each give a slip, and at 0 the empty
        // optional ends the run.
        if (left-- == 0)
            return std::nullopt;
        return qb::T5Slip{1, r.NAME_01, qb::T5SlipView::make(r, p, {})};
    };
    // Taken before the form starts calling next, which lowers left, so the count is the full 3.
    run.count = left;
    run.sink = &sink;
    // next holds r, p and left by reference, so the run has to happen here, while they still
    // exist.
    return form(run);
}

// make is called once and its page written to one PDF before the loop, so the time measured is
// that of pdftoppm alone: starting the process, drawing the page and writing the image.
void rasterised(benchmark::State& state, const std::function<qb::print::Page()>& make)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        state.SkipWithError("pdftoppm (poppler-utils) is not installed");
        return;
    }
    qb::SilentSink sink;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    if (qb::print::PdfRenderer(sink, qb::Language::English).write(pdf, {make()}) !=
        qb::print::PrintOutcome::Printed) {
        state.SkipWithError("the PDF was not written");
        return;
    }
    for (auto _ : state) {
        QProcess p;
        // The -f 1 -l 1 pair keeps the drawing to the first page. The image takes its name from
        // the root given last, so each pass overwrites the image before it, and the added page
        // number and suffix keep it apart from page.pdf.
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                 dir.filePath(QStringLiteral("page"))});
        // The wait comes first, because exit status and code mean something once the process has
        // ended; 120000 ms allows a pass two minutes.
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            state.SkipWithError("pdftoppm failed");
    }
}

void BM_LabelPageAt300Dpi(benchmark::State& state)
{
    rasterised(state, [] {
        qb::SilentSink sink;
        qb::LabelReport labels(qb::LabelSheet::of(1), 1, {}, sink, qb::Language::English);
        labels.add(qb::PlacedLabel::test(), qb::LabelSheet::of(1).perSheet());
        return labels.finish().at(0);
    });
}

void BM_T5Slip3upPageAt300Dpi(benchmark::State& state)
{
    rasterised(state, [] {
        qb::SilentSink sink;
        return slips([](qb::T5SlipRun& run) { return qb::FormT5Slip3upPlain::run(run, true); },
                     sink)
            .pages.at(0);
    });
}

void BM_T5Slip2upPageAt300Dpi(benchmark::State& state)
{
    // Three slips at two to a sheet run on to a second page; at(0) keeps the first, which is full.
    rasterised(state, [] {
        qb::SilentSink sink;
        return slips([](qb::T5SlipRun& run) { return qb::FormT5Slip2upPlain::run(run); }, sink)
            .pages.at(0);
    });
}

void BM_T5SummaryPageAt300Dpi(benchmark::State& state)
{
    rasterised(state, [] {
        qb::SilentSink sink;
        return qb::T5SummaryForm(qb::T5SummaryForm::Kind::PlainPaper)
            .page(qb::T5SummaryValue::testPage(QStringLiteral("25 Feb 2010")), sink,
                  qb::Language::English)
            .value_or(qb::print::Page());
    });
}

// The drawing happens in a child process, whose work does not show in this process's own CPU time,
// so these are timed by the wall clock, over five passes fixed in advance.
BENCHMARK(BM_LabelPageAt300Dpi)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T5Slip3upPageAt300Dpi)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T5Slip2upPageAt300Dpi)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_T5SummaryPageAt300Dpi)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
