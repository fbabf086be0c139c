// Importing 100,000 fixed-column lines with valid SINs, against a bare prepared INSERT of the
// same parsed rows with the same commit pattern.
#include "RecipientData.h"
#include "records/imports/BrannockImport.h"
#include "records/imports/ImportRecipients.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace {

// Counts the messages, so that a run that met one does not pass as clean.
class CountingSink : public qb::SilentSink {
public:
    // Raises the count and leaves the answer to SilentSink, so counting does not change how the
    // job goes on.
    qb::Answer report(int id, const qb::MessageArgs& args) override
    {
        ++shown;
        return SilentSink::report(id, args);
    }
    qb::Answer show(const qb::OwnMessage& message) override
    {
        ++shown;
        return SilentSink::show(message);
    }
    // Read after the import: a run with any message at all is marked as failed.
    int shown = 0;
};

QString lookupFile()
{
    return QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QStringLiteral("English.TPS"));
}

// A valid nine-digit SIN for each i: eight digits and their check digit.
std::int64_t sinFor(int i)
{
    // The remainder keeps the body between 10,000,000 and 89,999,999, so it has eight digits and
    // no leading zero. The numbers repeat after 80 million.
    const std::int64_t body = 10000000 + i % 80000000;
    int sum = 0;
    std::int64_t n = body;
    // Goes from the last digit, position 8, to the first. The digits at even positions are
    // doubled, as the Luhn check wants once the check digit stands in ninth place.
    for (int pos = 8; pos >= 1; --pos, n /= 10) {
        int d = static_cast<int>(n % 10);
        if (pos % 2 == 0) {
            // A doubled digit above 9 counts as the sum of its two digits, which is the same as
            // taking away 9: 7 becomes 14, then 5.
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    // The check digit brings the sum up to a multiple of ten. For i = 1 the body is 10000001, the
    // sum is 1 + 2 = 3 and the digit is 7, giving 100000017. The outer remainder turns 10 into 0
    // when the sum is already a multiple.
    return body * 10 + (10 - sum % 10) % 10;
}

// Each line is 160 columns plus CR and LF, made by padding each value to its field's width.
// leftJustified does not cut a longer value, so one that outgrew its width would push the later
// columns along. The accented surname is written as single Latin-1 bytes, not UTF-8. The amount
// for i = 5,001 is "1.25", set to the right in 13 columns.
QByteArray brannockLines(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const QByteArray sin = QByteArray::number(static_cast<qlonglong>(sinFor(i)));
        out +=
            QByteArray::number(i % 1000000).leftJustified(6) +
            QByteArray(i % 10 == 0 ? "C\xf4t\xe9" : "Smith").leftJustified(30) +
            QByteArray("Jonathan").leftJustified(20) + QByteArray("12 Main St").leftJustified(30) +
            QByteArray("Toronto").leftJustified(26) + (i % 3 == 0 ? "PQ" : "ON") +
            QByteArray("m5v3l9").leftJustified(10) + QByteArray(12, ' ') + sin.rightJustified(11) +
            QByteArray::number(i % 5000).append(".25").rightJustified(13) + "\r\n";
    }
    return out;
}

// A new directory with one payer and no recipients. It is made afresh for each iteration, because
// rows from an earlier one would spoil the final count. The dictionary is declared after the
// directory and the sink, so it is destroyed before them.
struct ImportFiles {
    QTemporaryDir dir;
    CountingSink sink;
    std::unique_ptr<qb::DataDictionary> dict;
    std::int32_t payer = 0;

    ImportFiles()
    {
        dict = std::make_unique<qb::DataDictionary>(names(), sink);
        dict->payer.open();
        dict->recipient.open();
        dict->payer.primeRecord();
        dict->payer.rec().SUMNAME = QStringLiteral("PAYER");
        dict->payer.insert();
        // The id is read after the insert; the import and the counter updates name their payer by
        // it.
        payer = dict->payer.rec().AUTOINC;
    }
    qb::FileNames names() const { return qb::FileNames::of(dir.path(), dir.path(), lookupFile()); }
};

constexpr int kLines = 100000;

// The text is built on the first call and shared, so the import benchmark and the bare inserts
// start from the same bytes.
const QByteArray& lines()
{
    static const QByteArray bytes = brannockLines(kLines);
    return bytes;
}

void BM_ImportBrannock(benchmark::State& state)
{
    const qb::BrannockImport format;
    for (auto _ : state) {
        ImportFiles f;
        // The file gets the name the format asks for, in the directory that names() points to; the
        // import is given those names and not a path.
        QFile file(f.dir.filePath(format.fileName()));
        file.open(QIODevice::WriteOnly);
        file.write(lines());
        file.close();
        const auto start = std::chrono::steady_clock::now();
        // The clock covers the whole job, from building it to its outcome, but not writing the
        // input file.
        const qb::JobOutcome o =
            qb::ImportRecipients(format, {f.names(), f.payer, qb::Language::English}).run(f.sink);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        // All three must hold: the job completed, the table has 100,000 rows, and no message came
        // up. A status alone would not show skipped lines.
        if (o.status != qb::JobStatus::Completed || f.dict->recipient.records() != kLines ||
            f.sink.shown != 0)
            state.SkipWithError("the lines were not all imported cleanly");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ImportBrannock)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();

// The rows an import made, inserted again by a bare prepared INSERT, committed after the 5th
// row and every 100 after it. With `counters`, each commit also moves the payer's two counters
// by the batch's rows, as the import's commits do, so both sides commit the same two files.
void insertImportedRowsBare(benchmark::State& state, bool counters)
{
    // The lambda runs the import once and reads the rows back in AUTOINC order. Being static, the
    // result is shared by both benchmarks and is made outside the timing.
    static const std::vector<qb::Recipient> rows = [] {
        const qb::BrannockImport format;
        ImportFiles f;
        QFile file(f.dir.filePath(format.fileName()));
        file.open(QIODevice::WriteOnly);
        file.write(lines());
        file.close();
        qb::ImportRecipients(format, {f.names(), f.payer, qb::Language::English}).run(f.sink);
        std::vector<qb::Recipient> out;
        f.dict->recipient.set(qb::Recipient::KeyAutoInc);
        while (f.dict->recipient.next()) {
            out.push_back(f.dict->recipient.rec());
            // Clears the id the first import gave, so the copies do not carry it into the new
            // table.
            out.back().AUTOINC = 0;
        }
        return out;
    }();
    for (auto _ : state) {
        ImportFiles f;
        const auto start = std::chrono::steady_clock::now();
        bool ok = true;
        {
            // The block ends before the clock is read, so the time includes cleaning up the insert
            // and the transaction.
            bench::BareInsert bare(*f.dict, f.dict->recipient.label(),
                                   qb::Recipient::layout().info());
            std::optional<qb::Dictionary::Transaction> tx;
            // The files the transaction is to write. The payer's file is added only when the
            // counters are moved as well.
            std::vector<QString> writes{f.dict->recipient.label()};
            if (counters)
                writes.push_back(f.dict->payer.label());
            std::int64_t n = 0, batch = 0;
            // The counters move inside the same transaction as the rows they count, so they have
            // to be updated before the commit. Resetting tx makes the next row open a new one.
            // Once ok is false, the && chain skips the remaining updates and commits.
            const auto commit = [&] {
                if (counters)
                    ok = ok &&
                         f.dict->payer.addToCounter(f.payer, &qb::Payer::NUMBERONFILE, batch) &&
                         f.dict->payer.addToCounter(f.payer, &qb::Payer::NUMBERSLIPST5, batch);
                batch = 0;
                ok = ok && tx->commit();
                tx.reset();
            };
            for (const qb::Recipient& r : rows) {
                // Opened when a row needs it, so no empty transaction is left over if the last row
                // ends a batch.
                if (!tx)
                    tx.emplace(*f.dict, writes);
                ok = ok && bare.insert(qb::Recipient::layout(), r);
                ++batch;
                // With a first batch of 5 and then 100 at a time, commits fall after rows 5, 105,
                // 205 and so on up to 99,905.
                if (++n % qb::ImportRecipients::kBatch == qb::ImportRecipients::kFirstBatch)
                    commit();
            }
            // Commits what is left after the last full batch: 95 of the 100,000 rows.
            if (tx)
                commit();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (!ok || f.dict->recipient.records() != static_cast<std::int64_t>(rows.size()))
            state.SkipWithError("the rows were not all inserted");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
void BM_InsertImportedRowsBare(benchmark::State& state)
{
    insertImportedRowsBare(state, false);
}
void BM_InsertImportedRowsBareWithCounters(benchmark::State& state)
{
    insertImportedRowsBare(state, true);
}
BENCHMARK(BM_InsertImportedRowsBare)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();
BENCHMARK(BM_InsertImportedRowsBareWithCounters)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();

} // namespace
