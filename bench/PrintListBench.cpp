// Rebuilding a print list from tagged payers is linear in their recipients, and close to one
// INSERT ... SELECT of the same rows.
#include "RecipientData.h"
#include "core/data/JobCode.h"
#include "core/tagging/PrintList.h"
#include "core/tagging/TagStore.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <set>

namespace {

// Times the rebuilding of a print list from tagged payers and, as a floor, a plain SQL copy of the
// same rows. Both work on the shared recipient files, whose payers are tagged once for each size
// under this user and job. Each checks that the list got one row per recipient, so a quick run
// that missed rows is reported as an error.
constexpr std::int32_t kUser = 1;

// The recipient files with every payer tagged for the T5 slips of kUser.
qb::DataDictionary& taggedFiles(int recipients)
{
    // insert reports true only for a size not seen before, so the tags are written once however
    // many repetitions call this.
    static std::set<int> tagged;
    qb::DataDictionary& d = *bench::recipientFiles(recipients).dict;
    if (tagged.insert(recipients).second) {
        qb::TagStore tags(d.tagFile, kUser);
        for (int p = 1; p <= bench::kPayers; ++p)
            tags.tagRecord(qb::JobT5Slips, p, QString::number(p));
        qb::stampPayerTags(d, kUser, qb::JobT5Slips);
    }
    return d;
}

// Runs one statement with the user as ?1 and the job as ?2. Success means SQLITE_DONE on the first
// step, so it suits statements that return no rows. If preparing fails, s is still null and there
// is nothing to finalize.
bool run(qb::DataDictionary& d, const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(d.connection(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int(s, 1, kUser);
    sqlite3_bind_int(s, 2, qb::JobT5Slips);
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    return ok;
}

void BM_RebuildPrintList(benchmark::State& state)
{
    const int recipients = static_cast<int>(state.range(0));
    qb::DataDictionary& d = taggedFiles(recipients);
    for (auto _ : state) {
        const int rows = qb::rebuildPrintListFromPayers(d, kUser, qb::JobT5Slips);
        if (rows != recipients)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * recipients);
}
BENCHMARK(BM_RebuildPrintList)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5);

// The floor: the same rows in one INSERT ... SELECT into an emptied list; only the insert and
// its commit are timed.
void BM_PrintListInsertSelect(benchmark::State& state)
{
    const int recipients = static_cast<int>(state.range(0));
    qb::DataDictionary& d = taggedFiles(recipients);
    const std::string list = d.qualified(d.printOne45.label());
    // Removes the rows of this user and job alone. It runs before the clock starts, so that the
    // copy goes into an emptied list each time.
    const std::string clear = "DELETE FROM " + list + " WHERE USER=?1 AND TAGNUMBER=?2";
    const std::string copy = "INSERT INTO " + list +
                             " (USER,TAGNUMBER,PAYERAUTOINC,NAME,RCPTAUTOINC) SELECT "
                             "?1,?2,PAYERAUTOINC,NAME_01,AUTOINC FROM " +
                             d.qualified(d.recipient.label()) + " WHERE PRINT_T5=1";
    for (auto _ : state) {
        if (!run(d, clear)) {
            state.SkipWithError("cannot clear the list");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        // The && chain reaches COMMIT only when the copy succeeded. The commit is timed too, since
        // it is part of what a rebuild costs.
        const bool ok = d.exec("BEGIN") && run(d, copy) && d.exec("COMMIT");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        // sqlite3_changes tells how many rows the last INSERT, UPDATE or DELETE changed; COMMIT
        // does not alter it, so it still holds the copy's count here.
        if (!ok || sqlite3_changes(d.connection()) != recipients)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * recipients);
}
BENCHMARK(BM_PrintListInsertSelect)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->UseManualTime();

} // namespace
