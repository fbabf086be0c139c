// Rebuilding a print list from tagged payers is linear in their recipients.
#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "core/tagging/PrintList.h"
#include "core/tagging/TagStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_RebuildPrintList(benchmark::State& state)
{
    const int recipients = static_cast<int>(state.range(0));
    constexpr int kPayers = 100;
    QTemporaryDir dir;
    qb::SilentSink sink;
    qb::DataDictionary d(qb::FileNames::of(dir.path(), dir.path(), QString()), sink);
    d.payer.open();
    {
        qb::Dictionary::Transaction tx(d);
        for (int p = 0; p < kPayers; ++p) {
            d.payer.primeRecord();
            d.payer.rec().SUMNAME = QStringLiteral("Payer %1").arg(p);
            d.payer.insert();
        }
        for (int i = 0; i < recipients; ++i) {
            d.recipient.primeRecord();
            d.recipient.rec().PAYERAUTOINC = 1 + i % kPayers;
            d.recipient.rec().NAME_01 = QStringLiteral("Recipient %1").arg(i);
            d.recipient.rec().PRINT_T5 = 1;
            d.recipient.insert();
        }
        tx.commit();
    }
    qb::TagStore tags(d.tagFile, 1);
    for (int p = 1; p <= kPayers; ++p)
        tags.tagRecord(qb::JobT5Slips, p, QString::number(p));
    qb::stampPayerTags(d, 1, qb::JobT5Slips);
    for (auto _ : state) {
        const int rows = qb::rebuildPrintListFromPayers(d, 1, qb::JobT5Slips);
        if (rows != recipients)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * recipients);
}
BENCHMARK(BM_RebuildPrintList)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
