// Pages of 60 texts each to PDF: the time grows linearly with the pages.
#include "platform/MessageSink.h"
#include "platform/print/PageArea.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintFonts.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Lays out pages of text in memory and times writing them to a PDF file. The pages are generated
// before the timed loop, so layout does not count, and each iteration writes the same pages to the
// same path. The page count is given to the library as N, which lets it fit the times to a
// straight line.
std::vector<qb::print::Page> pages(int count, qb::MessageSink& sink)
{
    using namespace qb::print;
    const QFont font = printFont(Face::Sans, 8);
    std::vector<Page> out;
    out.reserve(std::size_t(count));
    for (int p = 0; p < count; ++p) {
        Page page;
        PageArea area(page, QPoint(250, 250), sink, qb::Language::English);
        for (int i = 0; i < 60; ++i)
            area.text(QRect((i % 3) * 2600, (i / 3) * 500, 2500, 150),
                      QStringLiteral("Recipient %1 line %2").arg(p).arg(i), font);
        out.push_back(std::move(page));
    }
    return out;
}

void BM_PagesToPdf(benchmark::State& state)
{
    qb::SilentSink sink;
    QTemporaryDir dir;
    const auto generated = pages(int(state.range(0)), sink);
    qb::print::PdfRenderer renderer(sink, qb::Language::English);
    for (auto _ : state) {
        if (renderer.write(dir.filePath(QStringLiteral("bench.pdf")), generated) !=
            qb::print::PrintOutcome::Printed)
            state.SkipWithError("the PDF was not written");
    }
    state.SetComplexityN(state.range(0));
    // This kind of counter is multiplied by the iterations and divided by the time, which gives
    // pages per second.
    state.counters["pages/s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PagesToPdf)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
