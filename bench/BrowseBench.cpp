// Browse lists: payers by summary name and one payer's recipients by name. Opening, jumping with
// the locator and paging cost the same whatever the file's size.
#include "RecipientData.h"
#include "core/data/DataDictionary.h"
#include "platform/ui/KeyPager.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>

namespace {

// Fills payer files with random names such as "Kq Holdings 512" and times keyed paging over them
// and over one payer's recipients. A KeyPager is handed a function that reads rows from the
// dictionary, then a key and a page size, and only after that is it asked for rows. The files are
// built on first use and kept by size, so the timed loops start from finished data. The payer
// benchmarks run at 1,000 and 100,000 rows and the recipient ones at 1,000 and 1,000,000, so that
// the times can be compared across sizes.
QString nameFor(std::mt19937& rng)
{
    std::uniform_int_distribution<int> letter(0, 25), n(0, 999999);
    return QStringLiteral("%1%2 Holdings %3")
        .arg(QChar(u'A' + letter(rng)))
        .arg(QChar(u'a' + letter(rng)))
        .arg(n(rng));
}

// The order of the members matters: they are destroyed from last to first, so the dictionary goes
// before the sink and the directory it was built on.
struct Data {
    QTemporaryDir dir;
    qb::SilentSink sink;
    std::unique_ptr<qb::DataDictionary> dict;
};

// Builds the payer file for a size on the first call and hands back the same one afterwards. The
// map is static, so the reference stays good for the pagers that capture it.
Data& payers(int n)
{
    static std::map<int, std::unique_ptr<Data>> cache;
    // For a new size the map inserts an empty pointer, which is the sign that the file has still
    // to be built; slot is a reference, so filling it fills the cache.
    auto& slot = cache[n];
    if (!slot) {
        slot = std::make_unique<Data>();
        slot->dict = std::make_unique<qb::DataDictionary>(
            qb::FileNames::of(slot->dir.path(), slot->dir.path(), QString()), slot->sink);
        slot->dict->payer.open();
        // The fixed seed gives the same names on each run, which keeps the timings comparable.
        std::mt19937 rng(3);
        // One transaction covers all the inserts, so that 100,000 rows do not cost 100,000
        // commits.
        qb::Dictionary::Transaction tx(*slot->dict);
        for (int i = 0; i < n; ++i) {
            slot->dict->payer.primeRecord();
            slot->dict->payer.rec().SUMNAME = nameFor(rng);
            slot->dict->payer.insert();
        }
        tx.commit();
    }
    return *slot;
}

// The reader captures d by reference, so the Data must outlive the pager.
qb::KeyPager pagerOf(Data& d)
{
    qb::KeyPager p([&d](const qb::KeyRead& r) { return d.dict->read(QStringLiteral("Payer"), r); },
                   qb::Payer::layout().info());
    p.setKey(qb::Payer::KeySumName);
    p.setPageSize(25);
    return p;
}

void BM_BrowseOpen(benchmark::State& state)
{
    Data& d = payers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The pager is made inside the loop because setting it up is part of what opening a browse
        // costs.
        qb::KeyPager p = pagerOf(d);
        p.first();
        benchmark::DoNotOptimize(p.rows().data());
    }
}
BENCHMARK(BM_BrowseOpen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_BrowseLocate(benchmark::State& state)
{
    Data& d = payers(static_cast<int>(state.range(0)));
    qb::KeyPager p = pagerOf(d);
    p.first();
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> letter(0, 25);
    for (auto _ : state) {
        // Looks for two random letters, say "kq", both in lower case, while the stored names begin
        // with a capital.
        p.locate({QString(QChar(u'a' + letter(rng))) + QChar(u'a' + letter(rng))});
        benchmark::DoNotOptimize(p.rows().data());
    }
}
BENCHMARK(BM_BrowseLocate)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_BrowsePageDown(benchmark::State& state)
{
    Data& d = payers(static_cast<int>(state.range(0)));
    qb::KeyPager p = pagerOf(d);
    p.first();
    for (auto _ : state) {
        p.pageDown();
        // Starts again from the top at the end, so the loop can run for any number of iterations.
        // At 25 rows a page, 1,000 payers are about 40 pages and 100,000 about 4,000.
        if (p.atEnd())
            p.first();
        benchmark::DoNotOptimize(p.rows().data());
    }
}
BENCHMARK(BM_BrowsePageDown)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The recipient browse: one payer's recipients by name, 50 rows a page.
qb::KeyPager recipientPager(bench::RecipientFiles& f, int payer)
{
    qb::KeyPager p(
        [&f](const qb::KeyRead& r) { return f.dict->read(QStringLiteral("Recipient"), r); },
        qb::Recipient::layout().info());
    // The payer is fixed as the leading value of the key, so the pager moves through the names of
    // that payer alone.
    p.setKey(qb::Recipient::KeyName, {std::int64_t{payer}});
    p.setPageSize(50);
    return p;
}

void BM_RecipientBrowseLocate(benchmark::State& state)
{
    auto& f = bench::recipientFiles(static_cast<int>(state.range(0)));
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> payer(1, bench::kPayers);
    // The pagers are made before the loop to keep their set-up out of the timing. Payers are
    // numbered from 1, hence pagers[p - 1].
    std::vector<qb::KeyPager> pagers;
    for (int p = 1; p <= bench::kPayers; ++p)
        pagers.push_back(recipientPager(f, p));
    for (auto _ : state) {
        const int p = payer(rng);
        qb::KeyPager& pager = pagers[p - 1];
        // The name is picked to leave 50 rows after it, enough to fill the page that the check
        // below asks for.
        pager.locate({f.nameWithRowsAfter(p, 50, rng)});
        if (pager.rows().size() != 50)
            state.SkipWithError("short page");
        benchmark::DoNotOptimize(pager.rows().data());
    }
}
BENCHMARK(BM_RecipientBrowseLocate)
    ->Arg(1000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

// A page down from a random page that has a full page after it; only the page down is timed.
void BM_RecipientBrowsePageDown(benchmark::State& state)
{
    auto& f = bench::recipientFiles(static_cast<int>(state.range(0)));
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> payer(1, bench::kPayers);
    std::vector<qb::KeyPager> pagers;
    for (int p = 1; p <= bench::kPayers; ++p)
        pagers.push_back(recipientPager(f, p));
    for (auto _ : state) {
        const int p = payer(rng);
        qb::KeyPager& pager = pagers[p - 1];
        // 100 rows are needed here: 50 for the page the locator lands on and 50 for the page below
        // it.
        pager.locate({f.nameWithRowsAfter(p, 100, rng)});
        const auto start = std::chrono::steady_clock::now();
        pager.pageDown();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The time measured by hand takes the place of the library's own, which would count
        // picking the name and the locate too. It takes effect through UseManualTime below.
        state.SetIterationTime(took.count());
        if (pager.rows().size() != 50)
            state.SkipWithError("short page");
        benchmark::DoNotOptimize(pager.rows().data());
    }
}
BENCHMARK(BM_RecipientBrowsePageDown)
    ->Arg(1000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
