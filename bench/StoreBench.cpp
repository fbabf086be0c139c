// Recipients by name: inserting many, and reading one page of 50 at a random place.
#include "RecipientData.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using bench::kPayers;
using bench::recipientFiles;

// The fixed seed gives the file manager's benchmark and the bare one the same rows to insert.
std::vector<qb::Recipient> rowsToInsert(int n)
{
    std::vector<qb::Recipient> rows;
    rows.reserve(n);
    std::mt19937 rng(1);
    for (int i = 0; i < n; ++i)
        rows.push_back(bench::recipientRow(i, rng));
    return rows;
}

// Times `insertAll` on a fresh recipient file; the folder, file and rows are made untimed.
template <class Insert> void timeInserts(benchmark::State& state, Insert insertAll)
{
    const auto rows = rowsToInsert(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new folder in each iteration means the inserts start from an empty file. The folder is
        // declared before the dictionary, so it is removed after the dictionary is gone.
        QTemporaryDir dir;
        qb::SilentSink sink;
        qb::DataDictionary d(qb::FileNames::of(dir.path(), dir.path(), QString()), sink);
        if (!d.recipient.open()) {
            state.SkipWithError("cannot open the recipient file");
            return;
        }
        // The clock covers the start of the transaction, the inserts and the commit. Opening the
        // file comes before it and the record count after it.
        const auto start = std::chrono::steady_clock::now();
        qb::Dictionary::Transaction tx(d);
        // A failed insert short-circuits past the commit, and the check below then reports the run
        // as an error.
        const bool ok = insertAll(d, rows) && tx.commit();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // This time counts because the benchmarks are registered with UseManualTime; without that
        // the library would report its own measurement, setup included.
        state.SetIterationTime(took.count());
        if (!ok || d.recipient.records() != static_cast<std::int64_t>(rows.size()))
            state.SkipWithError("the rows were not all inserted");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_InsertRecipients(benchmark::State& state)
{
    timeInserts(state, [](qb::DataDictionary& d, const std::vector<qb::Recipient>& rows) {
        for (const auto& r : rows) {
            // The whole record is copied into the file's buffer, from which insert takes it, so
            // that copy is part of the measured cost.
            d.recipient.rec() = r;
            if (!d.recipient.insert())
                return false;
        }
        return true;
    });
}
BENCHMARK(BM_InsertRecipients)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();

// The same rows through one prepared INSERT bound by hand: the floor of the file manager.
void BM_InsertRecipientsBare(benchmark::State& state)
{
    timeInserts(state, [](qb::DataDictionary& d, const std::vector<qb::Recipient>& rows) {
        // Preparing the statement falls inside the timed part, once for all the rows. The
        // statement is finalized when the lambda returns, which is before timeInserts commits.
        bench::BareInsert bare(d, d.recipient.label(), qb::Recipient::layout().info());
        for (const auto& r : rows)
            if (!bare.insert(qb::Recipient::layout(), r))
                return false;
        return true;
    });
}
// Registered exactly like BM_InsertRecipients, so that the two times can be compared directly.
BENCHMARK(BM_InsertRecipientsBare)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();

// One payer's recipients by name from a random place with 50 rows after it.
void BM_ReadPageByName(benchmark::State& state)
{
    // Generating the files, or finding them already made, happens before the loop and is not
    // timed.
    auto& data = recipientFiles(static_cast<int>(state.range(0)));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> payer(1, kPayers);
    for (auto _ : state) {
        const int p = payer(rng);
        qb::KeyRead r;
        r.key = qb::Recipient::KeyName;
        // The payer is fixed here, so the seek values hold the name alone and the page stays
        // within that payer's range.
        r.fixed = {std::int64_t{p}};
        r.seek.mode = qb::Seek::AtOrAfter;
        // At least 50 rows remain from the chosen name, so a shorter page is an error. The
        // smallest size has 1000 / 10 = 100 names for each payer, and the start is drawn from
        // indexes 0 to 50.
        r.seek.values = {data.nameWithRowsAfter(p, 50, rng)};
        r.limit = 50;
        auto page = data.dict->recipient.page(r);
        if (page.size() != 50)
            state.SkipWithError("short page");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_ReadPageByName)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

// The same page read across all payers' recipients.
void BM_ReadPageAcrossPayers(benchmark::State& state)
{
    auto& data = recipientFiles(static_cast<int>(state.range(0)));
    std::mt19937 rng(9);
    // The last payer's range may end within 50 rows of the seek.
    std::uniform_int_distribution<int> payer(1, kPayers - 1);
    for (auto _ : state) {
        const int p = payer(rng);
        qb::KeyRead r;
        r.key = qb::Recipient::KeyName;
        r.seek.mode = qb::Seek::AtOrAfter;
        // With nothing fixed, the seek names the payer first and then the name. One row left in
        // that payer's range is enough, because the page may run on into the next payer.
        r.seek.values = {std::int64_t{p}, data.nameWithRowsAfter(p, 1, rng)};
        r.limit = 50;
        auto page = data.dict->recipient.page(r);
        if (page.size() != 50)
            state.SkipWithError("short page");
        benchmark::DoNotOptimize(page);
    }
}
// The smallest size gives each payer 1,000 rows, so the payer after the one sought can fill the
// page by itself.
BENCHMARK(BM_ReadPageAcrossPayers)
    ->Arg(10000)
    ->Arg(100000)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

} // namespace
