// The federal filing file for 100 tagged payers, from the tag rows to the XML file, at 10,000,
// 50,000 and 100,000 slips, against xmllint --stream reading that XML file back, in the same run.
// The peak resident memory of the process is reported with each run.
#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "filing/federal/FederalFileName.h"
#include "filing/federal/RevCanMakeFile.h"
#include "filing/federal/RevCanMakeXML.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <map>
#include <memory>

namespace {

// Times the making of a federal filing file and compares it with xmllint reading the result. The
// data for a number of slips is built once: a transmitter, a user, the payers with their tag rows,
// and the slips shared out evenly among the payers. The work then goes in two steps that must keep
// their order: the tagged rows become an intermediate file, and that file becomes the XML. The
// benchmarks time the steps apart or together, and the reader's benchmark uses the XML file left
// in the same directory.
constexpr int kPayers = 100;

// QB_SHARE_DIR comes from the build and has to be a string literal, as QStringLiteral takes
// nothing else.
QString lookupFile()
{
    return QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QStringLiteral("English.TPS"));
}

// Linux gives ru_maxrss in kilobytes, so 524,288 becomes 512. The figure is the highest since the
// process began and does not fall again: a small run after a large one reports the large one's
// peak. RUSAGE_SELF leaves out child processes such as xmllint.
double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The files of one size: a transmitter, an operator, 100 payers tagged for job 107 and their
// slips, made once per size.
struct FilingData {
    QTemporaryDir dir;
    qb::SilentSink sink;
    // The id of the inserted user. The tag rows carry it, and the job is given the same id to find
    // them.
    std::int32_t user = 0;
    // Where the XML is to go. The constructor sets the name; the file itself appears when makeXml
    // runs.
    qb::FilingFile xml;

    // The dictionary is local to the constructor, so it is gone before a benchmark starts, and
    // makeIntermediate opens one of its own on the same directory.
    explicit FilingData(int slips)
    {
        qb::DataDictionary d(names(), sink);
        d.transmitter.open();
        d.users.open();
        d.payer.open();
        d.recipient.open();
        d.tagFile.open();
        // Declared after the dictionary, so it is destroyed before it. A single transaction holds
        // the whole set-up.
        qb::Dictionary::Transaction t(d);
        d.transmitter.primeRecord();
        // The ampersand and the angle brackets have to be escaped in XML, so the name exercises
        // that path; the accented names below do the same for text outside ASCII.
        d.transmitter.rec().NAME01 = QStringLiteral("Smith & Sons <Ltd>");
        d.transmitter.rec().TECHNAME = QStringLiteral("Anne Tech");
        d.transmitter.rec().TECHPHONE = 6045551234;
        d.transmitter.rec().FEDMMNUMBER = 123456;
        d.transmitter.insert();
        d.users.primeRecord();
        d.users.rec().USERNAME = QStringLiteral("MARIE");
        d.users.rec().CONTACTGIVENNAME = QStringLiteral("Marie");
        d.users.rec().CONTACTSURNAME = QStringLiteral("Lévesque");
        d.users.insert();
        user = d.users.rec().AUTOINC;
        for (int p = 0; p < kPayers; ++p) {
            d.payer.primeRecord();
            const QString name = QStringLiteral("Payer %1").arg(p, 3, 10, QLatin1Char('0'));
            d.payer.rec().SUMNAME = name;
            d.payer.rec().SLIPNAME_01 = name;
            d.payer.rec().SLIPADDR_01 = QStringLiteral("1 Rue Émile-Nelligan");
            d.payer.rec().SLIPCITY = QStringLiteral("Montréal");
            d.payer.rec().SLIPPCODE = QStringLiteral("H2X 1Y4");
            d.payer.rec().ACCTNUMT5 = 1234567890001;
            d.payer.insert();
            // The payer's id is kept here because the tag row and all of the payer's slips refer
            // to it.
            const std::int32_t id = d.payer.rec().AUTOINC;
            d.tagFile.primeRecord();
            // The tag is for one user and one job; makeIntermediate must run with this same user
            // to pick the payers up.
            d.tagFile.rec().USR = user;
            d.tagFile.rec().TBL = qb::JobRevCanXml;
            d.tagFile.rec().PTR = id;
            d.tagFile.rec().PAYERAUTOINC = id;
            d.tagFile.rec().SUMNAME = name;
            d.tagFile.insert();
            // Whole-number division: 100,000 slips give 1,000 for each payer. A size that is not a
            // multiple of 100 would lose its remainder, so 10,050 would make 10,000 slips while
            // the items count still said 10,050.
            for (int i = 0; i < slips / kPayers; ++i) {
                auto& r = d.recipient.rec();
                d.recipient.primeRecord();
                r.PAYERAUTOINC = id;
                r.PRINT_T5 = 1;
                // One slip in three gets the other recipient type, and one in ten an accented
                // surname, so the rows do not all take the same path.
                r.RCPTTYPE = i % 3 == 0 ? QStringLiteral("3") : QStringLiteral("1");
                r.SURNAME_1 = i % 10 == 0 ? QStringLiteral("Côté") : QStringLiteral("Smith");
                r.GIVEN_1 = QStringLiteral("Jonathan");
                r.NAME_01 = r.SURNAME_1 + QStringLiteral(", Jonathan ") + QString::number(i);
                r.SIN_1 = 46454286;
                r.ADDR_01 = QStringLiteral("12 Main St");
                r.CITY = QStringLiteral("Toronto");
                r.PROV = QStringLiteral("ON");
                r.PCODE = QStringLiteral("M5V 3L9");
                // The amounts differ from slip to slip: i = 5 gives 123,455 cents, or 1,234.55.
                r.DVDACTUAL_10 = qb::Money::fromCents(123450 + i);
                r.DVDTAXABLE_11 = qb::Money::fromCents(154312 + i);
                r.CDNINTEREST = qb::Money::fromCents(1000 + i);
                d.recipient.insert();
            }
        }
        t.commit();
        xml = qb::FederalFileName::file(dir.path() + u'/', QStringLiteral("2009"), 48213377, 1);
    }
    qb::FileNames names() const { return qb::FileNames::of(dir.path(), dir.path(), lookupFile()); }
};

// Building the rows is slow, so the data of a size is shared by the benchmarks that ask for it,
// together with the files that earlier runs left in its directory.
FilingData& data(int slips)
{
    static std::map<int, std::unique_ptr<FilingData>> made;
    auto& d = made[slips];
    if (!d)
        d = std::make_unique<FilingData>(slips);
    return *d;
}

// The two callbacks that both jobs' run takes: this one answers false each time, and the next
// ignores its two numbers, so they add next to nothing to the timing.
const auto never = [] { return false; };
const auto quiet = [](std::int64_t, std::int64_t) {};

// Opens a new dictionary on each call, so the time of this step includes opening the files.
// Anything but Completed counts as failure.
bool makeIntermediate(FilingData& f, qb::WorkSplit split = {})
{
    qb::DataDictionary d(f.names(), f.sink);
    qb::RevCanMakeFile make(d, f.user, qb::Language::English);
    make.setSplit(split);
    return make.run(never, quiet).status == qb::JobStatus::Completed;
}

// Takes the directory and not a dictionary: its input is the intermediate file, so
// makeIntermediate must have succeeded there first.
bool makeXml(FilingData& f, qb::WorkSplit split = {})
{
    qb::RevCanMakeXML make(f.dir.path(), f.xml, qb::Language::English, f.sink);
    make.setSplit(split);
    return make.run(never, quiet).status == qb::JobStatus::Completed;
}

bool makeFiles(FilingData& f)
{
    // The order is fixed, and && stops before the XML step if the first one fails.
    return makeIntermediate(f) && makeXml(f);
}

// Each half alone, to see where the time goes, on 1 to 8 worker threads (0: one a core).
void BM_FederalFilingHalf(benchmark::State& state)
{
    FilingData& f = data(static_cast<int>(state.range(0)));
    const bool xml = state.range(1) != 0;
    const qb::WorkSplit split{static_cast<int>(state.range(2)), 0};
    // The XML half needs its input in place before the clock starts. It is made once and serves
    // the timed run.
    if (xml && !makeIntermediate(f)) {
        state.SkipWithError("the intermediate file was not made");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = xml ? makeXml(f, split) : makeIntermediate(f, split);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (!ok)
            state.SkipWithError("the file was not made");
    }
}
// One size, two halves and five thread counts make 10 cases. Each is run three times with a single
// iteration, since one pass over 100,000 slips is long enough to time.
BENCHMARK(BM_FederalFilingHalf)
    ->ArgsProduct({{100000}, {0, 1}, {1, 2, 4, 8, 0}})
    ->ArgNames({"slips", "xml", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime();

void BM_FederalFilingFiles(benchmark::State& state)
{
    FilingData& f = data(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = makeFiles(f);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (!ok)
            state.SkipWithError("the filing files were not made");
    }
    // An item is a slip, so the report shows slips per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["peak_MB"] = peakMegabytes();
    // Millions of bytes here, whereas peak_MB divides by 1024 twice over in effect, so the two
    // counters are not in quite the same unit.
    state.counters["xml_MB"] = static_cast<double>(QFileInfo(f.xml.path).size()) / 1e6;
}

// xmllint reading the same XML file as a stream, without a schema.
void BM_XmllintStreamReadsTheXml(benchmark::State& state)
{
    FilingData& f = data(static_cast<int>(state.range(0)));
    // Uses the XML that the filing benchmark left for this size. When that one was filtered out of
    // the run, the files are made here, before the timing.
    if (!QFileInfo::exists(f.xml.path) && !makeFiles(f)) {
        state.SkipWithError("the filing files were not made");
        return;
    }
    for (auto _ : state) {
        QProcess lint;
        const auto start = std::chrono::steady_clock::now();
        lint.start(QStringLiteral("xmllint"),
                   {QStringLiteral("--stream"), QStringLiteral("--noout"), f.xml.path});
        // The wait is limited to 600,000 ms, ten minutes. It also returns false when xmllint
        // cannot be started, so a machine without it reports an error and not a very quick time.
        const bool ok = lint.waitForFinished(600000) && lint.exitCode() == 0;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (!ok)
            state.SkipWithError("xmllint did not read the file");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FederalFilingFiles)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime();
// The same sizes and settings as the filing benchmark, so that the two can be compared row by row.
BENCHMARK(BM_XmllintStreamReadsTheXml)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime();

} // namespace
