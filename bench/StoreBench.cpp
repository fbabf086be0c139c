// Recipients by name: inserting many, and reading one page of 50 at a random place.
#include "core/data/DataDictionary.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

namespace {

constexpr int kPayers = 1000;

QString nameFor(std::mt19937& rng)
{
    static const char* surnames[] = {"Smith", "Tremblay", "Roy",    "Gagnon",
                                     "Lee",   "Wilson",   "Côté",   "Martin",
                                     "Brown", "Bouchard", "Nguyen", "Pelletier"};
    std::uniform_int_distribution<int> s(0, 11), n(0, 99999);
    return QStringLiteral("%1, %2")
        .arg(QString::fromUtf8(surnames[s(rng)]))
        .arg(n(rng), 5, 10, QChar(u'0'));
}

struct Data {
    QTemporaryDir dir;
    qb::SilentSink sink;
    std::unique_ptr<qb::DataDictionary> dict;
};

void fill(qb::DataDictionary& d, int recipients, std::mt19937& rng)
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
        d.recipient.rec().NAME_01 = nameFor(rng);
        d.recipient.rec().CDNINTEREST = qb::Money::fromCents(i * 7);
        d.recipient.insert();
    }
    tx.commit();
}

Data& dataOf(int recipients)
{
    static std::map<int, std::unique_ptr<Data>> cache;
    auto& slot = cache[recipients];
    if (!slot) {
        slot = std::make_unique<Data>();
        slot->dict = std::make_unique<qb::DataDictionary>(
            qb::FileNames::of(slot->dir.path(), slot->dir.path(), QString()), slot->sink);
        slot->dict->payer.open();
        std::mt19937 rng(42);
        fill(*slot->dict, recipients, rng);
    }
    return *slot;
}

void BM_InsertRecipients(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        qb::SilentSink sink;
        qb::DataDictionary d(qb::FileNames::of(dir.path(), dir.path(), QString()), sink);
        d.payer.open();
        std::mt19937 rng(1);
        fill(d, n, rng);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InsertRecipients)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadPageByName(benchmark::State& state)
{
    Data& data = dataOf(static_cast<int>(state.range(0)));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> payer(1, kPayers);
    for (auto _ : state) {
        qb::KeyRead r;
        r.key = qb::Recipient::KeyName;
        r.fixed = {std::int64_t{payer(rng)}};
        r.seek.mode = qb::Seek::AtOrAfter;
        r.seek.values = {nameFor(rng)};
        r.limit = 50;
        auto page = data.dict->recipient.page(r);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_ReadPageByName)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same page read across all payers' recipients, so that each page is a full 50 rows.
void BM_ReadPageAcrossPayers(benchmark::State& state)
{
    Data& data = dataOf(static_cast<int>(state.range(0)));
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> payer(1, kPayers);
    for (auto _ : state) {
        qb::KeyRead r;
        r.key = qb::Recipient::KeyName;
        r.seek.mode = qb::Seek::AtOrAfter;
        r.seek.values = {std::int64_t{payer(rng)}, nameFor(rng)};
        r.limit = 50;
        auto page = data.dict->recipient.page(r);
        if (page.size() != 50 && std::get<std::int64_t>(r.seek.values[0]) < kPayers - 50)
            state.SkipWithError("short page");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_ReadPageAcrossPayers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
