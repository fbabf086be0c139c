// Carrying last year's payers forward is linear in their recipients: 1,000 payers with 10,000
// and with 100,000 recipients, each payer in one transaction.
#include "core/data/DataDictionary.h"
#include "platform/job/JobChannel.h"
#include "records/transfer/PriorYearTransfer.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The number of payers stays fixed while the recipients grow: 10,000 recipients are 10 for each
// payer, and 100,000 are 100.
constexpr int kPayers = 1000;

// Last year's files, written through the store as last year's edition did.
void writePriorYear(const QString& dir, int recipients)
{
    // The two labels registered here must be the ones given to the file managers below. The path
    // functions ignore the name variables and depend on `dir` alone.
    qb::Catalogue c;
    c.addFile(qb::FileSpec{
        QStringLiteral("P"), &qb::Payer080::layout().info(),
        [dir](const qb::NameVariables&) { return qb::FileNames::priorPayerFile(dir); }});
    c.addFile(qb::FileSpec{
        QStringLiteral("C"), &qb::Recipient080::layout().info(),
        [dir](const qb::NameVariables&) { return qb::FileNames::priorRecipientFile(dir); }});
    qb::SilentSink sink;
    qb::Dictionary d(c, sink);
    qb::FileManager<qb::Payer080> payers(d, QStringLiteral("P"), qb::Payer080::layout());
    qb::FileManager<qb::Recipient080> children(d, QStringLiteral("C"), qb::Recipient080::layout());
    payers.useFile();
    children.useFile();
    qb::Dictionary::Transaction tx(d);
    for (int p = 1; p <= kPayers; ++p) {
        // Starting from a new record keeps anything left by the last insert, such as an assigned
        // number, out of the next one.
        payers.rec() = qb::Payer080{};
        payers.rec().SUMNAME = QStringLiteral("Payer %1").arg(p);
        payers.rec().YEAR = QStringLiteral("2008");
        payers.insert();
    }
    for (int i = 0; i < recipients; ++i) {
        children.rec() = qb::Recipient080{};
        // Recipients are dealt out in turn, so rows 0 and 1000 both belong to payer 1.
        children.rec().PAYERAUTOINC = 1 + i % kPayers;
        children.rec().NAME_01 = QStringLiteral("Recipient %1").arg(i);
        children.rec().RCPTTYPE = QStringLiteral("1");
        children.rec().PRINT_T5 = 1;
        children.rec().DVDACTUAL_10 = qb::Money::fromCents(8000 + i % 100);
        children.insert();
    }
    tx.commit();
}

void BM_PriorYearTransfer(benchmark::State& state)
{
    const int recipients = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString prior = dir.filePath(QStringLiteral("prior"));
    QDir().mkpath(prior);
    // Last year's files are written once, untimed, and serve as the source for each iteration.
    writePriorYear(prior, recipients);
    qb::SilentSink sink;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration transfers into a folder of its own, data1 and then data2, so the second
        // run does not meet the payers carried over by the first.
        const QString data = dir.filePath(QStringLiteral("data%1").arg(++run));
        QDir().mkpath(data);
        qb::PriorYearSnapshot s;
        s.names = qb::FileNames::of(dir.path(), data, QString());
        // Both paths come from the functions writePriorYear used, so the transfer looks exactly
        // where the files were written.
        s.names.fileParent080 = qb::FileNames::priorPayerFile(prior);
        s.names.fileChild080 = qb::FileNames::priorRecipientFile(prior);
        s.options.clearAmounts = false;
        // The worker part on this thread; nothing it could show needs an answer.
        std::shared_ptr<qb::JobChannel> channel;
        // The callback needs the channel it belongs to, so it captures the pointer variable by
        // reference. A capture by value would copy the pointer while it is still empty.
        channel = std::make_shared<qb::JobChannel>([&channel, &sink] {
            channel->takeProgress();
            channel->serve(sink);
        });
        qb::Job job(*channel);
        state.ResumeTiming();
        if (qb::priorYearTransfer(job, s).status != qb::JobStatus::Completed)
            state.SkipWithError("the transfer did not complete");
    }
    // Items are recipients, so the reported rate should stay about level between the two sizes if
    // the cost is linear in them.
    state.SetItemsProcessed(state.iterations() * recipients);
}
BENCHMARK(BM_PriorYearTransfer)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
