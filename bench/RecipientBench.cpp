// The recipient browse's list on one payer: opening it, paging down and locating a name cost the
// same with 1,000,000 recipients as with 1,000. Saving a recipient with its payer's counters
// costs about what a bare insert and payer update in one transaction cost on the same files.
#include "records/recipients/BrowseRecipients.h"
#include "records/recipients/RecipientWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

namespace {

const char* const kSurnames[] = {"Smith",  "Tremblay",  "Roy",    "Gagnon", "Lee",
                                 "Wilson", "Côté",      "Martin", "Brown",  "Bouchard",
                                 "Nguyen", "Pelletier", "Young",  "Zhang",  "Ouellet"};

QString nameFor(std::mt19937& rng)
{
    std::uniform_int_distribution<int> s(0, std::size(kSurnames) - 1), n(0, 999999);
    return QStringLiteral("%1, Given %2")
        .arg(QString::fromUtf8(kSurnames[s(rng)]))
        .arg(n(rng), 6, 10, QChar(u'0'));
}

struct Data {
    QTemporaryDir dir;
    qb::SilentSink sink;
    std::unique_ptr<qb::DataDictionary> dict;
    qb::Payer payer;
};

// One payer with `n` recipients, made once per size.
Data& payerWith(int n)
{
    static std::map<int, std::unique_ptr<Data>> cache;
    auto& slot = cache[n];
    if (!slot) {
        slot = std::make_unique<Data>();
        slot->dict = std::make_unique<qb::DataDictionary>(
            qb::FileNames::of(slot->dir.path(), slot->dir.path(), QString()), slot->sink);
        qb::DataDictionary& d = *slot->dict;
        d.recipient.open();
        std::mt19937 rng(11);
        qb::Dictionary::Transaction tx(d);
        d.payer.primeRecord();
        d.payer.rec().SUMNAME = QStringLiteral("The Payer");
        d.payer.insert();
        slot->payer = d.payer.rec();
        for (int i = 0; i < n; ++i) {
            d.recipient.primeRecord();
            qb::Recipient& r = d.recipient.rec();
            r.PAYERAUTOINC = slot->payer.AUTOINC;
            r.NAME_01 = nameFor(rng);
            r.USER_ID = QString::number(i % 1000000);
            r.CDNINTEREST = qb::Money::fromCents(i * 7);
            r.PRINT_T5 = 1;
            d.recipient.insert();
        }
        tx.commit();
    }
    return *slot;
}

// The browse's own list: its pager in the order of its first tab, and its model with its columns.
struct List {
    explicit List(Data& d)
        : pager([&d](const qb::KeyRead& r) { return d.dict->read(QStringLiteral("Recipient"), r); },
                qb::Recipient::layout().info()),
          model(pager)
    {
        const auto tab = qb::BrowseRecipients::listTabs(d.payer.AUTOINC).front();
        pager.setKey(tab.key, tab.fixed);
        pager.setPageSize(25);
        model.setColumns(qb::BrowseRecipients::listColumns(), qb::Language::English);
    }
    // What the view asks of the model to paint the page.
    void paint()
    {
        model.pageChanged();
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.data(model.index(row, column), Qt::DisplayRole));
    }
    qb::KeyPager pager;
    qb::BrowseModel model;
};

void BM_RecipientListOpen(benchmark::State& state)
{
    Data& d = payerWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        List list(d);
        list.pager.first();
        list.paint();
    }
}
BENCHMARK(BM_RecipientListOpen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_RecipientListPageDown(benchmark::State& state)
{
    Data& d = payerWith(static_cast<int>(state.range(0)));
    List list(d);
    list.pager.first();
    for (auto _ : state) {
        list.pager.pageDown();
        if (list.pager.atEnd())
            list.pager.first();
        list.paint();
    }
}
BENCHMARK(BM_RecipientListPageDown)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_RecipientListLocate(benchmark::State& state)
{
    Data& d = payerWith(static_cast<int>(state.range(0)));
    List list(d);
    list.pager.first();
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> s(0, std::size(kSurnames) - 1), letter(0, 25);
    for (auto _ : state) {
        // A surname and the start of a given name's number, as a user types it.
        list.pager.locate({QString::fromUtf8(kSurnames[s(rng)]) + QStringLiteral(", Given ") +
                           QString::number(letter(rng) % 10)});
        list.paint();
    }
}
BENCHMARK(BM_RecipientListLocate)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

qb::Recipient newRecipient(const qb::Payer& payer, int i)
{
    qb::Recipient r;
    r.PAYERAUTOINC = payer.AUTOINC;
    r.NAME_01 = QStringLiteral("Saved, Recipient %1").arg(i);
    r.CDNINTEREST = qb::Money::fromCents(1000);
    r.PRINT_T5 = 1;
    r.PRINT_R3 = 1;
    return r;
}

// The form's save: the payer checked, the recipient inserted, its three counters moved.
void BM_SaveRecipientWithCounters(benchmark::State& state)
{
    Data& d = payerWith(1000);
    qb::RecipientWriter writer(*d.dict, d.payer, qb::Language::English);
    int i = 0;
    for (auto _ : state) {
        qb::Recipient r = newRecipient(d.payer, ++i);
        if (!writer.insert(r))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveRecipientWithCounters)->Unit(benchmark::kMillisecond);

// The least a save of a recipient and its payer can cost: one insert and one payer update.
void BM_BareInsertAndPayerUpdate(benchmark::State& state)
{
    Data& d = payerWith(1000);
    qb::DataDictionary& dict = *d.dict;
    int i = 0;
    for (auto _ : state) {
        qb::Dictionary::Transaction tx(dict);
        dict.recipient.rec() = newRecipient(d.payer, ++i);
        dict.recipient.insert();
        dict.payer.rec().AUTOINC = d.payer.AUTOINC;
        dict.payer.fetch(qb::Payer::KeyAutoInc);
        dict.payer.rec().NUMBERONFILE += 1;
        dict.payer.update();
        if (!tx.commit())
            state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_BareInsertAndPayerUpdate)->Unit(benchmark::kMillisecond);

} // namespace
