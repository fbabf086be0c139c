// Reading and writing fixed-column recipient lines, against the same bytes read and written
// with QFile line by line and no field work.
#include "platform/flat/LineReader.h"
#include "platform/flat/LineWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// An import line of 20 fields, 248 characters.
struct Line {
    QString USER_ID, SURNAME_1, GIVEN_1, INITIAL_1, ADDR_01, ADDR_02, CITY, PROV, PCODE, COUNTRY;
    std::int64_t PHONE = 0, SIN_1 = 0;
    QString RCPTTYPE, LANGUAGE;
    qb::Money CDNINTEREST, CDNOTHERINC, FOREIGNGROSS, CDNROYALTY, CAPGAINS, ANNUITIES;

    // Each at() gives the start column, counted from 0, of the field declared just before it. The
    // fields follow one another without gaps: SURNAME_1 starts at 6 and is 30 wide, so GIVEN_1
    // starts at 36. The last starts at 237 and is 11 wide, which makes the 248. Changing one width
    // means moving every field after it. The layout is built on the first call and shared from
    // then on.
    static const qb::Layout<Line>& layout()
    {
        static const qb::Layout<Line> l = [] {
            qb::Layout<Line> d("Line", QStringLiteral("LIN"));
            d.text("USER_ID", &Line::USER_ID, 6)
                .at(0)
                .text("SURNAME_1", &Line::SURNAME_1, 30)
                .at(6)
                .text("GIVEN_1", &Line::GIVEN_1, 20)
                .at(36)
                .text("INITIAL_1", &Line::INITIAL_1, 1)
                .at(56)
                .text("ADDR_01", &Line::ADDR_01, 30)
                .at(57)
                .text("ADDR_02", &Line::ADDR_02, 30)
                .at(87)
                .text("CITY", &Line::CITY, 26)
                .at(117)
                .text("PROV", &Line::PROV, 2)
                .at(143)
                .text("PCODE", &Line::PCODE, 10)
                .at(145)
                .text("COUNTRY", &Line::COUNTRY, 4)
                .at(155)
                .number("PHONE", &Line::PHONE, 10)
                .at(159)
                .number("SIN_1", &Line::SIN_1, 9)
                .at(169)
                .text("RCPTTYPE", &Line::RCPTTYPE, 1)
                .at(178)
                .text("LANGUAGE", &Line::LANGUAGE, 1)
                .at(179)
                .money("CDNINTEREST", &Line::CDNINTEREST, 13)
                .at(180)
                .money("CDNOTHERINC", &Line::CDNOTHERINC, 11)
                .at(193)
                .money("FOREIGNGROSS", &Line::FOREIGNGROSS, 11)
                .at(204)
                .money("CDNROYALTY", &Line::CDNROYALTY, 11)
                .at(215)
                .money("CAPGAINS", &Line::CAPGAINS, 11)
                .at(226)
                .money("ANNUITIES", &Line::ANNUITIES, 11)
                .at(237);
            return d;
        }();
        return l;
    }
};

// One line in ten has accented names, as French recipients do.
Line lineFor(int i)
{
    const bool french = i % 10 == 0;
    Line l;
    // The remainder keeps the number within the six columns of USER_ID: 1,234,567 becomes 234567.
    l.USER_ID = QString::number(i % 1000000);
    l.SURNAME_1 = french ? QStringLiteral("Côté-Bélanger") : QStringLiteral("Smith");
    l.GIVEN_1 = french ? QStringLiteral("Émilie") : QStringLiteral("Jonathan");
    l.INITIAL_1 = QStringLiteral("A");
    l.ADDR_01 = QStringLiteral("%1 Main Street").arg(i % 9999);
    l.CITY = french ? QStringLiteral("Montréal") : QStringLiteral("Vancouver");
    l.PROV = french ? QStringLiteral("QC") : QStringLiteral("BC");
    l.PCODE = QStringLiteral("V5K 1A1");
    l.COUNTRY = QStringLiteral("CAN");
    // The last four digits vary and the number stays at ten digits: i = 12,345 gives 6045552345.
    l.PHONE = 6045550000 + i % 10000;
    // Nine digits, to fill the field's width. No check digit is worked out, as these lines are
    // read and written but not validated.
    l.SIN_1 = 100000000 + i;
    l.RCPTTYPE = QStringLiteral("1");
    l.LANGUAGE = french ? QStringLiteral("F") : QStringLiteral("E");
    l.CDNINTEREST = qb::Money::fromCents(i * 13LL);
    // Zero or negative, from 0 down to -4.99, so that signed amounts are formatted and parsed as
    // well.
    l.CAPGAINS = qb::Money::fromCents(-(i % 500));
    return l;
}

// Holds one set of lines in two forms, parsed records and raw bytes, so the field-by-field
// benchmarks and the plain QFile ones handle the same content.
struct Data {
    QTemporaryDir dir;
    std::vector<Line> records;
    std::vector<QByteArray> lines; // the same records as the bytes of their lines
    QString path;
};

// Makes the set for a size once. The records are written with LineWriter and the file is then read
// back with QFile, so the plain side gets exactly the bytes the writer produced. The file also
// stays in place as the input of both reading benchmarks.
Data& dataOf(int n)
{
    static std::map<int, std::unique_ptr<Data>> cache;
    auto& slot = cache[n];
    if (!slot) {
        slot = std::make_unique<Data>();
        slot->path = slot->dir.filePath(QStringLiteral("Lines.prn"));
        qb::LineWriter w;
        w.open(slot->path);
        for (int i = 0; i < n; ++i) {
            slot->records.push_back(lineFor(i));
            w.write(Line::layout(), slot->records.back());
        }
        // The commit has to come before the file is opened for reading below.
        w.commit();
        QFile f(slot->path);
        f.open(QIODevice::ReadOnly);
        // readLine keeps the line ending, so writing these arrays one after another gives the same
        // file again, without adding anything between them.
        while (!f.atEnd())
            slot->lines.push_back(f.readLine());
    }
    return *slot;
}

void BM_WriteLines(benchmark::State& state)
{
    Data& data = dataOf(static_cast<int>(state.range(0)));
    // A file of its own: writing over data.path would replace the input of the reading benchmarks.
    const QString out = data.dir.filePath(QStringLiteral("Out.prn"));
    for (auto _ : state) {
        // A new writer for each iteration, so opening and committing count in the time along with
        // the lines.
        qb::LineWriter w;
        w.open(out);
        for (const Line& l : data.records)
            w.write(Line::layout(), l);
        // The commit is part of the work measured, and its result decides whether the run counts.
        if (!w.commit())
            state.SkipWithError("not written");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteLinesWithQFile(benchmark::State& state)
{
    Data& data = dataOf(static_cast<int>(state.range(0)));
    const QString out = data.dir.filePath(QStringLiteral("Plain.prn"));
    for (auto _ : state) {
        QFile f(out);
        // Truncate empties the file left by the iteration before, so each pass writes the same
        // number of bytes.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QByteArray& line : data.lines)
            f.write(line);
        // Closing flushes what QFile still holds in its buffer, so those bytes are written within
        // the timing.
        f.close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteLinesWithQFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadLines(benchmark::State& state)
{
    Data& data = dataOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qb::LineReader r;
        r.open(data.path);
        // One record is reused for all the lines, so the loop does not build and destroy a Line
        // for each.
        Line l;
        std::int64_t n = 0;
        while (r.next())
            n += r.read(Line::layout(), l);
        if (n != state.range(0))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(l);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadLinesWithQFile(benchmark::State& state)
{
    Data& data = dataOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QFile f(data.path);
        f.open(QIODevice::ReadOnly);
        std::int64_t n = 0;
        while (!f.atEnd()) {
            QByteArray line = f.readLine();
            // Nothing uses the line, so this keeps the compiler from dropping the work.
            benchmark::DoNotOptimize(line);
            ++n;
        }
        // The same count check as in BM_ReadLines, so both sides are known to have gone through
        // the whole file.
        if (n != state.range(0))
            state.SkipWithError("not read");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadLinesWithQFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
