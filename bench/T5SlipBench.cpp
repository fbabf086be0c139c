// T5 slips of a print list to PDF on plain paper: read, laid out over the drawn form, kept in
// the spool and written. The time grows linearly with the slips; memory does not grow.
#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "platform/print/PageSpool.h"
#include "platform/print/PdfRenderer.h"
#include "printing/slips/FormT5Slip2upPlain.h"
#include "printing/slips/FormT5Slip3upPlain.h"
#include "printing/slips/T5SlipReader.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kPayers = 10;

// A data folder whose operator 1 has `slips` rows on the T5 slip print list.
struct SlipFiles {
    // Members are destroyed in reverse order: the dictionary goes first, while the sink it was
    // given and the folder holding its files still exist.
    QTemporaryDir dir;
    qb::SilentSink sink;
    std::unique_ptr<qb::DataDictionary> d;
};

SlipFiles& slipFiles(int slips)
{
    static std::map<int, std::unique_ptr<SlipFiles>> made;
    // A reference into the map, so filling it below also fills the cache: a size is generated once
    // and later calls return the same files.
    auto& files = made[slips];
    if (files)
        return *files;
    files = std::make_unique<SlipFiles>();
    files->d = std::make_unique<qb::DataDictionary>(
        qb::FileNames::of(files->dir.path(), files->dir.path(), QString()), files->sink);
    qb::DataDictionary& d = *files->d;
    if (!d.payer.open() || !d.recipient.open() || !d.printOne45.open())
        return *files;
    // One transaction spares a commit for each insert: 100000 slips make 200010 of them, for 10
    // payers, 100000 recipients and 100000 list rows.
    qb::Dictionary::Transaction tx(d);
    for (int p = 1; p <= kPayers; ++p) {
        d.payer.primeRecord();
        d.payer.rec().SUMNAME = d.payer.rec().SLIPNAME_01 = QStringLiteral("Payer %1").arg(p);
        d.payer.rec().SLIPADDR_01 = QStringLiteral("%1 Bay Street").arg(p);
        d.payer.rec().SLIPCITY = QStringLiteral("Toronto");
        d.payer.rec().SLIPPROV = QStringLiteral("ON");
        d.payer.rec().SLIPPCODE = QStringLiteral("M5J 2N8");
        (void)d.payer.insert();
    }
    for (int i = 0; i < slips; ++i) {
        d.recipient.primeRecord();
        qb::Recipient& r = d.recipient.rec();
        // Counts on the payers above being numbered 1 to 10 in a new folder: i = 0 goes to payer
        // 1, 9 to payer 10 and 10 to payer 1 again.
        r.PAYERAUTOINC = 1 + i % kPayers;
        r.NAME_01 = QStringLiteral("Recipient %1").arg(i, 6, 10, QLatin1Char('0'));
        r.ADDR_01 = QStringLiteral("%1 Main Street").arg(i);
        r.CITY = QStringLiteral("Victoria");
        r.PCODE = QStringLiteral("V8V 1A1");
        r.SIN_1 = 46454286;
        r.PRINT_T5 = 1;
        // Alternates by i, yet stays the same within a payer because kPayers is even: payer 1 gets
        // i = 0, 10, 20, so its flag is 0 throughout.
        r.LANGUAGEISFRENCH = std::uint8_t(i % 2);
        r.DVDACTUAL_24 = qb::Money::fromCents(100000 + i);
        r.CDNINTEREST = qb::Money::fromCents(5000 + i);
        r.FOREIGNGROSS = qb::Money::fromCents(700 + i);
        (void)d.recipient.insert();
        d.printOne45.primeRecord();
        // Built from the recipient's buffer after its insert, so the list row refers to that
        // record. The 1 is the operator slipsToPdf gives its reader.
        d.printOne45.rec() = {0, 1, qb::JobT5Slips, r.PAYERAUTOINC, r.NAME_01, r.AUTOINC};
        (void)d.printOne45.insert();
    }
    (void)tx.commit();
    return *files;
}

template <class Form> void slipsToPdf(benchmark::State& state, Form form)
{
    const int slips = int(state.range(0));
    SlipFiles& files = slipFiles(slips);
    QTemporaryDir out;
    qb::print::PdfRenderer renderer(files.sink, qb::Language::English);
    for (auto _ : state) {
        qb::T5SlipReader reader(*files.d, 1);
        qb::T5SlipRun run;
        run.next = [&reader] { return reader.next(); };
        run.count = slips;
        run.sink = &files.sink;
        // As the job does: the pages wait in a spool, not in memory.
        qb::print::PageSpool spool(out.path(), files.sink, qb::Language::English);
        run.out = &spool;
        // The form has to finish before the renderer reads the spool; the || keeps that order and
        // skips the PDF when the run was not Done.
        if (form(run).result != qb::T5SlipPages::Done ||
            renderer.write(out.filePath(QStringLiteral("slips.pdf")), spool) !=
                qb::print::PrintOutcome::Printed)
            state.SkipWithError("the PDF was not written");
        state.counters["spool_MB"] = double(spool.bytes()) / 1e6;
    }
    state.SetComplexityN(slips);
    // The library multiplies by the passes and divides by the measured time: 1000 slips, 1 pass
    // and 0.5 s give 2000 slips/s.
    state.counters["slips/s"] =
        benchmark::Counter(double(slips), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_T5Slips3upPlainToPdf(benchmark::State& state)
{
    slipsToPdf(state, [](qb::T5SlipRun& run) { return qb::FormT5Slip3upPlain::run(run, true); });
}
// The linear fit needs several sizes, each with the N that slipsToPdf sets; Iterations(1) keeps
// 100000 slips to a single pass.
BENCHMARK(BM_T5Slips3upPlainToPdf)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

void BM_T5Slips2upPlainToPdf(benchmark::State& state)
{
    slipsToPdf(state, [](qb::T5SlipRun& run) { return qb::FormT5Slip2upPlain::run(run); });
}
BENCHMARK(BM_T5Slips2upPlainToPdf)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

} // namespace
