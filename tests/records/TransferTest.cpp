// The three transfers: last year's data carried forward, payers copied between directories and
// the T4PS program's payers imported; their jobs, and what they leave behind.
#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "core/settings/Globals.h"
#include "core/tagging/PrintList.h"
#include "core/tagging/TagStore.h"
#include "records/transfer/AppendPayer.h"
#include "records/transfer/PayerCopy.h"
#include "records/transfer/PriorYearTransfer.h"
#include "records/transfer/T4PSTransfer.h"
#include "support/DataFixture.h"
#include "support/InlineJob.h"
#include "support/RecordingSink.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace qb {
namespace {

Money cents(std::int64_t c)
{
    return Money::fromCents(c);
}

// Writes a payer file and its child file of another layout (last year's edition, the T4PS
// program) through the store, with a catalogue of its own in which both are created.
template <class P, class C> class SourceFiles {
public:
    SourceFiles(const QString& payerPath, const QString& childPath)
    {
        const auto at = [](const QString& path) {
            return [path](const NameVariables&) { return path; };
        };
        m_catalogue.addFile(FileSpec{QStringLiteral("P"), &P::layout().info(), at(payerPath)});
        m_catalogue.addFile(FileSpec{QStringLiteral("C"), &C::layout().info(), at(childPath)});
        m_d = std::make_unique<Dictionary>(m_catalogue, m_sink);
        m_payers.emplace(*m_d, QStringLiteral("P"), P::layout());
        m_children.emplace(*m_d, QStringLiteral("C"), C::layout());
        EXPECT_TRUE(m_payers->useFile());
        EXPECT_TRUE(m_children->useFile());
    }

    std::int32_t add(const P& p)
    {
        m_payers->rec() = p;
        EXPECT_TRUE(m_payers->insert());
        return m_payers->rec().AUTOINC;
    }
    std::int32_t add(const C& c)
    {
        m_children->rec() = c;
        EXPECT_TRUE(m_children->insert());
        return m_children->rec().AUTOINC;
    }
    Dictionary& dictionary() { return *m_d; }

private:
    Catalogue m_catalogue;
    test::RecordingSink m_sink;
    std::unique_ptr<Dictionary> m_d;
    std::optional<FileManager<P>> m_payers;
    std::optional<FileManager<C>> m_children;
};

using PriorYearFiles = SourceFiles<Payer080, Recipient080>;
using T4PSFiles = SourceFiles<PayerT4PS, EmployeeT4PS>;

// A payer of a directory with its recipients, in id order.
struct Carried {
    Payer payer;
    std::vector<Recipient> recipients;

    // Counters that count the recipients the payer has.
    bool whole() const
    {
        int t5 = 0, r3 = 0;
        for (const Recipient& r : recipients) {
            t5 += r.PRINT_T5 ? 1 : 0;
            r3 += r.PRINT_T5 && r.PRINT_R3 ? 1 : 0;
        }
        return payer.NUMBERONFILE == static_cast<int>(recipients.size()) &&
               payer.NUMBERSLIPST5 == t5 && payer.NUMBERSLIPSR3 == r3;
    }
    QStringList names() const
    {
        QStringList n;
        for (const Recipient& r : recipients)
            n << r.NAME_01;
        return n;
    }
};

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray digestOf(const QString& dir)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString& f : filesIn(dir)) {
        QFile file(QDir(dir).filePath(f));
        if (file.open(QIODevice::ReadOnly))
            h.addData(f.toUtf8() + file.readAll());
    }
    return h.result();
}

// Runs SQL on a file of its own connection, as another program would.
void rawSql(const QString& path, const char* sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
}

class Transfers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(config.isValid());
        ASSERT_TRUE(root.isValid());
        test::resetGlobals(work, &config);
        G.setDataPath(dir("data"));
    }

    // A directory of the test's own, ending with a separator.
    QString dir(const QString& name) const
    {
        QDir().mkpath(root.filePath(name));
        return root.filePath(name) + u'/';
    }
    FileNames namesOf(const QString& dataDir) const
    {
        return FileNames::of(work.path(), dataDir, QString());
    }

    // What a directory's payer and recipient files hold.
    std::vector<Carried> carried(const QString& dataDir)
    {
        std::vector<Carried> out;
        if (!QFile::exists(FileNames::payerFile(dataDir)))
            return out;
        test::RecordingSink quiet;
        DataDictionary d(namesOf(dataDir), quiet);
        if (!d.payer.useFile() || !d.recipient.useFile())
            return out;
        d.payer.clearRecord();
        d.payer.set(Payer::KeyAutoInc);
        while (d.payer.next())
            out.push_back(Carried{d.payer.rec(), {}});
        for (Carried& c : out) {
            d.recipient.clearRecord();
            d.recipient.rec().PAYERAUTOINC = c.payer.AUTOINC;
            d.recipient.set(Recipient::KeyPayer, 1);
            while (d.recipient.next())
                c.recipients.push_back(d.recipient.rec());
        }
        return out;
    }

    PriorYearSnapshot priorYear(const QString& priorDir, PriorYearOptions options = {}) const
    {
        PriorYearSnapshot s;
        s.names = G.fileNames();
        s.names.fileParent080 = FileNames::priorPayerFile(priorDir);
        s.names.fileChild080 = FileNames::priorRecipientFile(priorDir);
        s.options = options;
        return s;
    }
    T4PSSnapshot t4ps(const QString& t4psDir) const
    {
        T4PSSnapshot s;
        s.names = G.fileNames();
        s.names.fileParentT4PS = FileNames::t4psPayerFile(t4psDir);
        s.names.fileChildT4PS = FileNames::t4psEmployeeFile(t4psDir);
        return s;
    }
    PayerCopySnapshot copy(const QString& from, const QString& to) const
    {
        PayerCopySnapshot s;
        s.names = namesOf(from);
        s.names.fileParent2 = FileNames::payerFile(to);
        s.names.fileChild2 = FileNames::recipientFile(to);
        s.user = 1;
        return s;
    }
    // Tags every payer of a directory for the copy, as the tag window's Continue leaves them.
    void tagAllForCopy(const QString& from)
    {
        DataDictionary d(namesOf(from), sink);
        ASSERT_TRUE(d.payer.open());
        TagStore tags(d.tagFile, 1);
        Dictionary::Transaction tx(d);
        d.payer.clearRecord();
        d.payer.set(Payer::KeyAutoInc);
        while (d.payer.next())
            tags.tagRecord(JobTransferData, d.payer.rec().AUTOINC,
                           QString::number(d.payer.rec().AUTOINC));
        ASSERT_TRUE(tx.commit());
        stampPayerTags(d, 1, JobTransferData);
    }

    static Payer080 priorPayer(const char* name, const char* year = "2008")
    {
        Payer080 p;
        p.SUMNAME = QString::fromLatin1(name);
        p.YEAR = QString::fromLatin1(year);
        return p;
    }
    static Recipient080 priorRecipient(std::int32_t payer, const char* name, int t5, int r3)
    {
        Recipient080 r;
        r.PAYERAUTOINC = payer;
        r.NAME_01 = QString::fromLatin1(name);
        r.RCPTTYPE = QStringLiteral("1");
        r.PRINT_T5 = static_cast<std::uint8_t>(t5);
        r.PRINT_R3 = static_cast<std::uint8_t>(r3);
        return r;
    }

    QTemporaryDir work, config, root;
    test::RecordingSink sink;
};

// --- the prior-year transfer -----------------------------------------------------------------

TEST_F(Transfers, PriorYearPayersTakeTheirYearDataTypesAndMethodsFromTheYearAndTheOption)
{
    struct Case {
        const char* year;
        const char* federal;
        const char* quebec;
        bool setYear;
        const char* yearAfter;
        const char* federalAfter;
        const char* quebecAfter;
        const char* dataTypes; // federal and Quebec
    };
    const Case cases[] = {
        {"2007", "2", "4", true, "2009", "1", "3", "1"},
        {"2008", "3", "1", true, "2009", "3", "1", "1"},
        {"2007", "2", "4", false, "2008", "2", "4", ""},
        {"", "1", "1", false, "2008", "1", "1", ""},
        {"2009", "4", "2", true, "2009", "4", "2", ""},
        {"2010", "3", "3", true, "2010", "3", "3", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " set-year " << c.setYear);
        ++n;
        G.setDataPath(dir(QStringLiteral("data%1").arg(n)));
        const QString prior = dir(QStringLiteral("prior%1").arg(n));
        {
            PriorYearFiles files(FileNames::priorPayerFile(prior),
                                 FileNames::priorRecipientFile(prior));
            Payer080 p = priorPayer("Acme", c.year);
            p.FILINGMETHOD = QString::fromLatin1(c.federal);
            p.QUEFILINGMETHOD = QString::fromLatin1(c.quebec);
            p.FILEDLASTYEAR = 0;
            p.PDL_SLIPPROV = 210;
            p.BUSNUMPD7A = 123456789;
            files.add(p);
        }
        PriorYearOptions o;
        o.setYear = c.setYear;
        const auto outcome = test::runInline(
            [&](Job& job) { return priorYearTransfer(job, priorYear(prior, o)); }, sink);
        ASSERT_EQ(outcome.status, JobStatus::Completed);
        const auto after = carried(G.DataPath);
        ASSERT_EQ(after.size(), 1u);
        const Payer& p = after[0].payer;
        EXPECT_EQ(p.SUMNAME, QStringLiteral("Acme"));
        EXPECT_EQ(p.YEAR, QString::fromLatin1(c.yearAfter));
        EXPECT_EQ(p.FILINGMETHOD, QString::fromLatin1(c.federalAfter));
        EXPECT_EQ(p.QUEFILINGMETHOD, QString::fromLatin1(c.quebecAfter));
        EXPECT_EQ(p.DATATYPE, QString::fromLatin1(c.dataTypes));
        EXPECT_EQ(p.QUEDATATYPE, QString::fromLatin1(c.dataTypes));
        EXPECT_EQ(p.FILEDLASTYEAR, 1);
        EXPECT_EQ(p.ADDITIONALSUMMARY, 0);
        EXPECT_EQ(p.PDL_SLIPPROV, 210);
        EXPECT_EQ(p.ACCTNUMT5, 0); // last year's business numbers have no place here
    }
    EXPECT_TRUE(sink.shown().empty());
    EXPECT_TRUE(sink.own().empty());
}

TEST_F(Transfers, ClearAndDropDecideWhichPriorRecipientsComeAndWhatTheyKeep)
{
    struct Case {
        const char* year;
        bool clear;
        bool drop;
        QStringList names;
        std::int64_t interestA; // cents
        int flagsA;             // PRINT_T5 and PRINT_R3
        std::uint32_t serialA;
        int onFile, t5, r3;
        std::int64_t unclaimed;
    };
    const QStringList all{"A", "B", "C"};
    const QStringList withSlip{"A", "C"};
    const Case cases[] = {
        {"2008", false, false, all, 5000, 1, 11, 3, 2, 1, 500},
        {"2008", false, true, withSlip, 5000, 1, 11, 2, 2, 1, 500},
        {"2008", true, false, all, 0, 0, 0, 3, 0, 0, 0},
        {"2008", true, true, withSlip, 0, 0, 0, 2, 0, 0, 0},
        // A payer of the current year keeps its recipients' amounts even when clearing.
        {"2009", true, true, withSlip, 5000, 1, 11, 2, 2, 1, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << " clear " << c.clear << " drop " << c.drop);
        ++n;
        G.setDataPath(dir(QStringLiteral("data%1").arg(n)));
        const QString prior = dir(QStringLiteral("prior%1").arg(n));
        {
            PriorYearFiles files(FileNames::priorPayerFile(prior),
                                 FileNames::priorRecipientFile(prior));
            Payer080 p = priorPayer("Acme", c.year);
            p.UNCLAIMEDAMOUNTS = cents(500);
            p.QUENOTFILED = cents(300);
            const auto id = files.add(p);
            Recipient080 a = priorRecipient(id, "A", 1, 1);
            a.CDNINTEREST = cents(5000);
            a.SERIAL_R3_LASER = 11;
            a.SERIAL_R3_MFILE = 12;
            a.REPORTCODE = QStringLiteral("X");
            files.add(a);
            // Foreign tax alone made no federal slip: it has no data.
            Recipient080 b = priorRecipient(id, "B", 0, 1);
            b.FOREIGNTAX = cents(3000);
            files.add(b);
            Recipient080 cc = priorRecipient(id, "C", 1, 0);
            cc.CDNINTEREST = cents(1000);
            files.add(cc);
        }
        PriorYearOptions o;
        o.clearAmounts = c.clear;
        o.dropWithoutData = c.drop;
        const auto outcome = test::runInline(
            [&](Job& job) { return priorYearTransfer(job, priorYear(prior, o)); }, sink);
        ASSERT_EQ(outcome.status, JobStatus::Completed);
        const auto after = carried(G.DataPath);
        ASSERT_EQ(after.size(), 1u);
        const Carried& p = after[0];
        EXPECT_EQ(p.names(), c.names);
        EXPECT_EQ(p.payer.NUMBERONFILE, c.onFile);
        EXPECT_EQ(p.payer.NUMBERSLIPST5, c.t5);
        EXPECT_EQ(p.payer.NUMBERSLIPSR3, c.r3);
        EXPECT_EQ(p.payer.UNCLAIMEDAMOUNTS, cents(c.unclaimed));
        EXPECT_EQ(p.payer.QUENOTFILED, c.unclaimed ? cents(300) : Money());
        ASSERT_FALSE(p.recipients.empty());
        const Recipient& a = p.recipients[0];
        EXPECT_EQ(a.CDNINTEREST, cents(c.interestA));
        EXPECT_EQ(a.PRINT_T5, c.flagsA);
        EXPECT_EQ(a.PRINT_R3, c.flagsA);
        EXPECT_EQ(a.SERIAL_R3_LASER, c.serialA);
        EXPECT_EQ(a.SERIAL_R3_MFILE, c.serialA ? 12u : 0u);
        for (const Recipient& r : p.recipients) {
            EXPECT_EQ(r.SERIAL_R3_MFILE_PRIOR, 0u) << r.NAME_01.toStdString();
            EXPECT_EQ(r.DATATYPE, QStringLiteral("1")) << r.NAME_01.toStdString();
            if (c.clear && QString::fromLatin1(c.year) < Globals::CurrentTaxYear) {
                EXPECT_EQ(r.FOREIGNTAX, Money()) << r.NAME_01.toStdString();
            }
        }
        EXPECT_TRUE(p.whole());
    }
}

TEST_F(Transfers, PriorDividendsAreRecomputedAtThisYearsRatesFromTheActualAmounts)
{
    struct Case {
        const char* what;
        const char* type;
        const char* payerYear;
        std::int64_t box10, box24;
        std::int64_t box11, box12, box25, box26, boxB, boxC;
    };
    const Case cases[] = {
        {"individual, box 10", "1", "2008", 8000, 0, 10000, 1333, 0, 0, 10000, 800},
        {"corporation", "3", "2008", 50000, 10000, 0, 0, 0, 0, 0, 0},
        // Not the 2010 rates of the payer's year (144.00, 25.88, 17.14).
        {"eligible, payer of 2010", "1", "2010", 0, 10000, 0, 0, 14500, 2750, 14500, 1726},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        G.setDataPath(dir(QStringLiteral("data%1").arg(n)));
        const QString prior = dir(QStringLiteral("prior%1").arg(n));
        {
            PriorYearFiles files(FileNames::priorPayerFile(prior),
                                 FileNames::priorRecipientFile(prior));
            const auto id = files.add(priorPayer("Acme", c.payerYear));
            Recipient080 r = priorRecipient(id, "R", 1, 1);
            r.RCPTTYPE = QString::fromLatin1(c.type);
            r.DVDACTUAL_10 = cents(c.box10);
            r.DVDACTUAL_24 = cents(c.box24);
            // Whatever last year stored is not kept.
            r.DVDTAXABLE_11 = r.FEDDVDTAXCR_12 = r.DVDTAXABLE_25 = cents(123);
            r.FEDDVDTAXCR_26 = r.DVDTAXABLEQUE = r.QUEDVDTAXCR = cents(456);
            files.add(r);
        }
        PriorYearOptions o;
        o.clearAmounts = false;
        ASSERT_EQ(test::runInline(
                      [&](Job& job) { return priorYearTransfer(job, priorYear(prior, o)); }, sink)
                      .status,
                  JobStatus::Completed);
        const auto after = carried(G.DataPath);
        ASSERT_EQ(after.size(), 1u);
        ASSERT_EQ(after[0].recipients.size(), 1u);
        const Recipient& r = after[0].recipients[0];
        EXPECT_EQ(r.DVDACTUAL_10, cents(c.box10));
        EXPECT_EQ(r.DVDACTUAL_24, cents(c.box24));
        EXPECT_EQ(r.DVDTAXABLE_11, cents(c.box11));
        EXPECT_EQ(r.FEDDVDTAXCR_12, cents(c.box12));
        EXPECT_EQ(r.DVDTAXABLE_25, cents(c.box25));
        EXPECT_EQ(r.FEDDVDTAXCR_26, cents(c.box26));
        EXPECT_EQ(r.DVDTAXABLEQUE, cents(c.boxB));
        EXPECT_EQ(r.QUEDVDTAXCR, cents(c.boxC));
    }
}

TEST_F(Transfers, APriorAmountTooLargeToRecomputeStopsBeforeItsPayerUnlessItIsCleared)
{
    const QString prior = dir(QStringLiteral("prior"));
    {
        PriorYearFiles files(FileNames::priorPayerFile(prior),
                             FileNames::priorRecipientFile(prior));
        const auto first = files.add(priorPayer("First"));
        files.add(priorRecipient(first, "Fine", 1, 0));
        const auto second = files.add(priorPayer("Second"));
        files.add(priorRecipient(second, "Before", 1, 0));
        Recipient080 huge = priorRecipient(second, "Huge", 1, 0);
        huge.DVDACTUAL_10 = cents(99999999999); // box 11 would need 12 digits
        files.add(huge);
    }
    PriorYearOptions keep;
    keep.clearAmounts = false;
    const auto outcome = test::runInline(
        [&](Job& job) { return priorYearTransfer(job, priorYear(prior, keep)); }, sink);
    EXPECT_EQ(outcome.status, JobStatus::Failed);
    ASSERT_EQ(sink.ownTitles(), (QStringList{"ERROR requiring correction", "Transfer Stopped"}));
    EXPECT_TRUE(sink.own()[0].text.contains(QStringLiteral("Huge")));
    EXPECT_TRUE(sink.own()[0].text.contains(QStringLiteral("Second")));
    EXPECT_EQ(outcome.message, sink.own()[0].lines());
    EXPECT_TRUE(sink.own()[1].text.contains(QStringLiteral("after 1 of 2 payers")));
    auto after = carried(G.DataPath);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].payer.SUMNAME, QStringLiteral("First"));
    EXPECT_TRUE(after[0].whole());

    // Cleared amounts need no computing.
    sink.clear();
    G.setDataPath(dir(QStringLiteral("cleared")));
    ASSERT_EQ(
        test::runInline([&](Job& job) { return priorYearTransfer(job, priorYear(prior)); }, sink)
            .status,
        JobStatus::Completed);
    after = carried(G.DataPath);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].names(), (QStringList{"Before", "Huge"}));
    EXPECT_EQ(after[1].recipients[1].DVDACTUAL_10, Money());
    EXPECT_TRUE(sink.own().empty());
}

TEST_F(Transfers, PriorIdsAreNotKeptAndRecipientsFollowTheirNewPayerEveryRun)
{
    {
        DataDictionary d(G.fileNames(), sink);
        ASSERT_TRUE(d.payer.open());
        for (const char* name : {"Here 1", "Here 2", "Here 3"})
            test::addRecipient(d, test::addPayer(d, name), name, 0, 0);
    }
    const QString prior = dir(QStringLiteral("prior"));
    {
        PriorYearFiles files(FileNames::priorPayerFile(prior),
                             FileNames::priorRecipientFile(prior));
        Payer080 seven = priorPayer("Seven");
        seven.AUTOINC = 7;
        Payer080 nine = priorPayer("Nine");
        nine.AUTOINC = 9;
        ASSERT_EQ(files.add(seven), 7);
        ASSERT_EQ(files.add(nine), 9);
        // Their recipients interleaved in the file.
        for (const auto& [payer, name] : std::vector<std::pair<std::int32_t, const char*>>{
                 {9, "Nine A"}, {7, "Seven A"}, {9, "Nine B"}, {7, "Seven B"}}) {
            Recipient080 r = priorRecipient(payer, name, 1, 0);
            r.CDNINTEREST = cents(100);
            files.add(r);
        }
    }
    PriorYearOptions o;
    o.clearAmounts = false;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(test::runInline(
                      [&](Job& job) { return priorYearTransfer(job, priorYear(prior, o)); }, sink)
                      .status,
                  JobStatus::Completed);
    }
    const auto after = carried(G.DataPath);
    ASSERT_EQ(after.size(), 7u);
    const struct {
        std::int32_t id;
        const char* name;
        QStringList recipients;
    } expected[] = {
        {4, "Seven", {"Seven A", "Seven B"}},
        {5, "Nine", {"Nine A", "Nine B"}},
        {6, "Seven", {"Seven A", "Seven B"}},
        {7, "Nine", {"Nine A", "Nine B"}},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(after[i].names(), QStringList{after[i].payer.SUMNAME});
        EXPECT_EQ(after[i].payer.NUMBERONFILE, 0); // untouched: the transfer only adds
    }
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Carried& c = after[3 + i];
        EXPECT_EQ(c.payer.AUTOINC, expected[i].id);
        EXPECT_EQ(c.payer.SUMNAME, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(c.names(), expected[i].recipients);
        for (const Recipient& r : c.recipients) {
            EXPECT_EQ(r.PAYERAUTOINC, expected[i].id);
            EXPECT_GT(r.AUTOINC, 3);
        }
        EXPECT_TRUE(c.whole());
    }
}

// --- every transfer ---------------------------------------------------------------------------

TEST_F(Transfers, ASourceFileThatIsNotOneOfOursOrIsMissingIsRefusedAndNothingIsWritten)
{
    struct Case {
        const char* source;
        std::function<void(const QString& dir)> make;
        const char* transfer; // "prior", "t4ps" or "copy"
        std::function<QString(const QString& dir)> refused;
    };
    const auto wholePriorPayerFile = [](const QString& d) {
        PriorYearFiles files(FileNames::priorPayerFile(d), FileNames::priorRecipientFile(d));
        files.add(priorPayer("Acme"));
    };
    const Case cases[] = {
        {"last year's payer file of this year's layout",
         [](const QString& d) {
             rawSql(FileNames::priorPayerFile(d),
                    "CREATE TABLE Payer (AUTOINC INTEGER PRIMARY KEY);PRAGMA user_version=2009");
             rawSql(FileNames::priorRecipientFile(d),
                    "CREATE TABLE Recipient (AUTOINC INTEGER);PRAGMA user_version=2008");
         },
         "prior", FileNames::priorPayerFile},
        {"last year's recipient file without its table",
         [&](const QString& d) {
             wholePriorPayerFile(d);
             QFile::remove(FileNames::priorRecipientFile(d));
             rawSql(FileNames::priorRecipientFile(d),
                    "CREATE TABLE Invoice (NUMBER INTEGER);PRAGMA user_version=2008");
         },
         "prior", FileNames::priorRecipientFile},
        {"last year's recipient file missing",
         [&](const QString& d) {
             wholePriorPayerFile(d);
             QFile::remove(FileNames::priorRecipientFile(d));
         },
         "prior", FileNames::priorRecipientFile},
        {"the T4PS payer file of another year",
         [](const QString& d) {
             rawSql(FileNames::t4psPayerFile(d),
                    "CREATE TABLE PayerT4PS (AUTOINC INTEGER PRIMARY KEY);"
                    "PRAGMA user_version=2009");
         },
         "t4ps", FileNames::t4psPayerFile},
        {"the T4PS employee file of another program, no payer file",
         [](const QString& d) {
             rawSql(FileNames::t4psEmployeeFile(d),
                    "CREATE TABLE Invoice (NUMBER INTEGER);PRAGMA user_version=2008");
         },
         "t4ps", FileNames::t4psEmployeeFile},
        {"the From recipient file missing",
         [this](const QString& d) {
             DataDictionary from(namesOf(d), sink);
             ASSERT_TRUE(from.payer.open());
             test::addPayer(from, "Acme");
             from.payer.close();
             QFile::remove(FileNames::recipientFile(d));
         },
         "copy", FileNames::recipientFile},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ++n;
        const QString source = dir(QStringLiteral("source%1").arg(n));
        const QString target = dir(QStringLiteral("target%1").arg(n));
        G.setDataPath(target);
        c.make(source);
        const QStringList sourceFiles = filesIn(source);
        const QByteArray sourceBytes = digestOf(source);
        sink.clear();
        const std::string t = c.transfer;
        const auto outcome = test::runInline(
            [&](Job& job) {
                return t == "prior"  ? priorYearTransfer(job, priorYear(source))
                       : t == "t4ps" ? t4psTransfer(job, t4ps(source))
                                     : payerCopy(job, copy(source, target));
            },
            sink);
        EXPECT_EQ(outcome.status, JobStatus::Failed);
        ASSERT_EQ(sink.ids(), std::vector<int>{Msg::OpenError});
        const QString path = QDir::toNativeSeparators(c.refused(source));
        EXPECT_TRUE(sink.shown()[0].args.errorText.contains(path))
            << sink.shown()[0].args.errorText.toStdString();
        EXPECT_TRUE(outcome.message.contains(path)) << outcome.message.toStdString();
        EXPECT_TRUE(filesIn(target).isEmpty()) << filesIn(target).join(u' ').toStdString();
        EXPECT_EQ(filesIn(source), sourceFiles);
        EXPECT_EQ(digestOf(source), sourceBytes);
    }
}

TEST_F(Transfers, CancelWhileThe500thOf1000PayersIsInHandLeavesExactly500WholePayers)
{
    constexpr int kPayers = 1000;
    const QString source = dir(QStringLiteral("source"));
    const auto payerName = [](int i) {
        return QStringLiteral("Payer %1").arg(i, 4, 10, QChar(u'0'));
    };
    struct Case {
        const char* transfer;
        std::function<void()> make;
        std::function<JobOutcome(Job&)> run;
    };
    const Case cases[] = {
        {"prior year",
         [&] {
             PriorYearFiles files(FileNames::priorPayerFile(source),
                                  FileNames::priorRecipientFile(source));
             Dictionary::Transaction tx(files.dictionary());
             for (int i = 1; i <= kPayers; ++i) {
                 Payer080 p;
                 p.SUMNAME = payerName(i);
                 const auto id = files.add(p);
                 files.add(priorRecipient(id, "Both slips", 1, 1));
                 files.add(priorRecipient(id, "Federal slip", 1, 0));
             }
             ASSERT_TRUE(tx.commit());
         },
         [&](Job& job) {
             PriorYearOptions o;
             o.clearAmounts = false;
             return priorYearTransfer(job, priorYear(source, o));
         }},
        {"T4PS",
         [&] {
             T4PSFiles files(FileNames::t4psPayerFile(source), FileNames::t4psEmployeeFile(source));
             Dictionary::Transaction tx(files.dictionary());
             for (int i = 1; i <= kPayers; ++i) {
                 PayerT4PS p;
                 p.SLIPNAME_01 = payerName(i);
                 const auto id = files.add(p);
                 for (const char* name : {"Employee A", "Employee B"}) {
                     EmployeeT4PS e;
                     e.PAYERAUTOINC = id;
                     e.NAME_01 = QString::fromLatin1(name);
                     files.add(e);
                 }
             }
             ASSERT_TRUE(tx.commit());
         },
         [&](Job& job) { return t4psTransfer(job, t4ps(source)); }},
        {"payer copy",
         [&] {
             {
                 DataDictionary d(namesOf(source), sink);
                 ASSERT_TRUE(d.payer.open());
                 Dictionary::Transaction tx(d);
                 for (int i = 1; i <= kPayers; ++i) {
                     d.payer.primeRecord();
                     d.payer.rec().SUMNAME = payerName(i);
                     d.payer.rec().NUMBERONFILE = 2;
                     d.payer.rec().NUMBERSLIPST5 = 2;
                     d.payer.rec().NUMBERSLIPSR3 = 1;
                     ASSERT_TRUE(d.payer.insert());
                     const auto id = d.payer.rec().AUTOINC;
                     test::addRecipient(d, id, "Both slips", 1, 1);
                     test::addRecipient(d, id, "Federal slip", 1, 0);
                 }
                 ASSERT_TRUE(tx.commit());
             }
             tagAllForCopy(source);
         },
         [&](Job& job) { return payerCopy(job, copy(source, G.DataPath)); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transfer);
        ++n;
        G.setDataPath(dir(QStringLiteral("target%1").arg(n)));
        c.make();
        sink.clear();
        const auto outcome = test::runInline(c.run, sink, [](const JobProgress& p, JobChannel& ch) {
            // Payer 500 is taken in hand right after this.
            if (p.done == 499)
                ch.cancel();
        });
        EXPECT_EQ(outcome.status, JobStatus::Cancelled);
        const auto after = carried(G.DataPath);
        ASSERT_EQ(after.size(), 500u);
        for (int i = 0; i < 500; ++i) {
            const Carried& p = after[static_cast<size_t>(i)];
            EXPECT_EQ(p.payer.SUMNAME, payerName(i + 1));
            EXPECT_EQ(p.recipients.size(), 2u) << i;
            EXPECT_TRUE(p.whole()) << i;
        }
        ASSERT_EQ(sink.ownTitles(), QStringList{QStringLiteral("Transfer Stopped")});
        EXPECT_TRUE(sink.own()[0].text.contains(QStringLiteral("after 500 of 1000 payers")))
            << sink.own()[0].text.toStdString();
        // A fresh source for the next case.
        for (const QString& f : filesIn(source))
            QFile::remove(QDir(source).filePath(f));
    }
}

// --- the T4PS transfer ------------------------------------------------------------------------

TEST_F(Transfers, T4PSPayersAndEmployeesBecomePayersAndRecipientsWithoutAmounts)
{
    const QString source = dir(QStringLiteral("t4ps"));
    const QString thirty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    struct Name {
        QString line1, line2, summary;
    };
    const Name names[] = {
        {QStringLiteral("ACME LTD"), QStringLiteral("PROFIT SHARING PLAN"),
         QStringLiteral("ACME LTD PROFIT SHARING PLAN")},
        {thirty, thirty, (thirty + u' ' + thirty).left(47)},
        {QStringLiteral("SOLO INC"), QString(), QStringLiteral("SOLO INC")},
        {QString(), QStringLiteral("SECOND LINE ONLY"), QStringLiteral("SECOND LINE ONLY")},
    };
    {
        T4PSFiles files(FileNames::t4psPayerFile(source), FileNames::t4psEmployeeFile(source));
        for (const Name& name : names) {
            PayerT4PS p;
            p.SLIPNAME_01 = name.line1;
            p.SLIPNAME_02 = name.line2;
            p.USER_ID = QStringLiteral("ID1");
            p.SLIPADDR_01 = QStringLiteral("1 Main St");
            p.SLIPADDR_02 = QStringLiteral("Suite 2");
            p.SLIPCITY = QStringLiteral("Toronto");
            p.SLIPPCODE = QStringLiteral("M5V 1A1");
            p.SLIPPROV = QStringLiteral("ON");
            p.SLIPCOUNTRY_CODE = QStringLiteral("CAN");
            p.PDL_SLIPPROV = 190;
            p.PDL_SLIPCOUNTRY = 4;
            p.YEAR = QStringLiteral("2008");
            p.NUMBERONFILE = 9;
            p.MEMO = QStringLiteral("memo");
            p.LANGUAGEISFRENCH = 1;
            p.FILINGMETHOD = QStringLiteral("3");
            p.T1013_CONSENT = QStringLiteral("1");
            p.FILERNAME_03 = QStringLiteral("Tech");
            p.CONTACTDEFAULT = 0;
            p.CONTACTNAME = QStringLiteral("Pat");
            p.CONTACTPHONE = 4165550100;
            p.CERTIFYDATE = 0;
            p.CERTIFYDEFAULT = 0;
            p.CERTIFYTITLE = QStringLiteral("Director");
            const auto id = files.add(p);
            if (&name != &names[0])
                continue; // the others have no employees
            for (const char* employee : {"Lee", "Kim"}) {
                EmployeeT4PS e;
                e.PAYERAUTOINC = id;
                e.NAME_01 = QString::fromLatin1(employee);
                e.SURNAME_1 = QString::fromLatin1(employee);
                e.GIVEN_1 = QStringLiteral("Sam");
                e.INITIAL_1 = QStringLiteral("Q");
                e.ADDR_01 = QStringLiteral("9 Elm");
                e.CITY = QStringLiteral("Ottawa");
                e.PROV = QStringLiteral("ON");
                e.PDL_PROV = 190;
                e.COUNTRY_CODE = QStringLiteral("CAN");
                e.PDL_COUNTRY = 4;
                e.SIN_1 = 46454286;
                e.USER_ID = QStringLiteral("E1");
                e.LANGUAGEISFRENCH = 1;
                e.PRINT_T4PS = 1;
                e.DVDACTUAL_24 = cents(10000);
                e.DVDTAXABLE_25 = cents(14500);
                e.FEDDVDTAXCR_26 = cents(2750);
                e.CAPGAINS = cents(5000);
                files.add(e);
            }
        }
    }
    ASSERT_EQ(
        test::runInline([&](Job& job) { return t4psTransfer(job, t4ps(source)); }, sink).status,
        JobStatus::Completed);
    const auto after = carried(G.DataPath);
    ASSERT_EQ(after.size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i].summary.toStdString());
        const Payer& p = after[i].payer;
        EXPECT_EQ(p.SUMNAME, names[i].summary);
        EXPECT_EQ(p.SLIPNAME_01, names[i].line1);
        EXPECT_EQ(p.SLIPNAME_02, names[i].line2);
        // The summary address is the slip address.
        EXPECT_EQ(p.SUMADDR_01, QStringLiteral("1 Main St"));
        EXPECT_EQ(p.SUMADDR_02, QStringLiteral("Suite 2"));
        EXPECT_EQ(p.SUMCITY, QStringLiteral("Toronto"));
        EXPECT_EQ(p.SUMPCODE, QStringLiteral("M5V 1A1"));
        EXPECT_EQ(p.SUMPROV, QStringLiteral("ON"));
        EXPECT_EQ(p.SUMCOUNTRY_CODE, QStringLiteral("CAN"));
        EXPECT_EQ(p.PDL_SUMPROV, 190);
        EXPECT_EQ(p.PDL_SUMCOUNTRY, 4);
        EXPECT_EQ(p.PDL_SLIPPROV, 190);
        // The resets.
        EXPECT_EQ(p.YEAR, QStringLiteral("2009"));
        EXPECT_EQ(p.CURRENCY_CODE, QStringLiteral("CAD"));
        EXPECT_EQ(p.PDL_CURRENCY, 155);
        EXPECT_EQ(p.FILEDLASTYEAR, 0);
        EXPECT_EQ(p.LANGUAGEISFRENCH, 0);
        EXPECT_EQ(p.FILINGMETHOD, QStringLiteral("1"));
        EXPECT_EQ(p.DATATYPE, QStringLiteral("0"));
        EXPECT_EQ(p.QUEFILINGMETHOD, QStringLiteral("1"));
        EXPECT_EQ(p.QUEDATATYPE, QStringLiteral("1"));
        EXPECT_EQ(p.T1013_CONSENT, QString());
        EXPECT_EQ(p.FILERNAME_03, QString());
        EXPECT_EQ(p.ADDITIONALSUMMARY, 0);
        // Copied as they were.
        EXPECT_EQ(p.USER_ID, QStringLiteral("ID1"));
        EXPECT_EQ(p.MEMO, QStringLiteral("memo"));
        EXPECT_EQ(p.CONTACTDEFAULT, 0);
        EXPECT_EQ(p.CONTACTNAME, QStringLiteral("Pat"));
        EXPECT_EQ(p.CONTACTPHONE, 4165550100);
        EXPECT_EQ(p.CERTIFYDATE, 0);
        EXPECT_EQ(p.CERTIFYDEFAULT, 0);
        EXPECT_EQ(p.CERTIFYTITLE, QStringLiteral("Director"));
        EXPECT_TRUE(after[i].whole());
    }
    EXPECT_EQ(after[1].payer.NUMBERONFILE, 0);
    ASSERT_EQ(after[0].names(), (QStringList{"Lee", "Kim"}));
    EXPECT_EQ(after[0].payer.NUMBERSLIPST5, 0);
    for (const Recipient& r : after[0].recipients) {
        SCOPED_TRACE(r.NAME_01.toStdString());
        EXPECT_EQ(r.PAYERAUTOINC, after[0].payer.AUTOINC);
        EXPECT_EQ(r.SURNAME_1, r.NAME_01);
        EXPECT_EQ(r.GIVEN_1, QStringLiteral("Sam"));
        EXPECT_EQ(r.INITIAL_1, QStringLiteral("Q"));
        EXPECT_EQ(r.ADDR_01, QStringLiteral("9 Elm"));
        EXPECT_EQ(r.CITY, QStringLiteral("Ottawa"));
        EXPECT_EQ(r.PROV, QStringLiteral("ON"));
        EXPECT_EQ(r.PDL_PROV, 190);
        EXPECT_EQ(r.PDL_COUNTRY, 4);
        EXPECT_EQ(r.SIN_1, 46454286);
        EXPECT_EQ(r.USER_ID, QStringLiteral("E1"));
        EXPECT_EQ(r.RCPTTYPE, QStringLiteral("1"));
        EXPECT_EQ(r.DATATYPE, QStringLiteral("1"));
        EXPECT_EQ(r.LANGUAGEISFRENCH, 0);
        EXPECT_EQ(r.DVDACTUAL_24, Money());
        EXPECT_EQ(r.DVDTAXABLE_25, Money());
        EXPECT_EQ(r.FEDDVDTAXCR_26, Money());
        EXPECT_EQ(r.CAPGAINS, Money());
        EXPECT_EQ(r.PRINT_T5, 0);
        EXPECT_EQ(r.PRINT_R3, 0);
    }
    EXPECT_TRUE(sink.shown().empty());
}

TEST_F(Transfers, MissingT4PSFilesAreCreatedEmptyInTheirDirectoryAndNothingElseHappens)
{
    const QString source = dir(QStringLiteral("t4ps"));
    ASSERT_EQ(
        test::runInline([&](Job& job) { return t4psTransfer(job, t4ps(source)); }, sink).status,
        JobStatus::Completed);
    EXPECT_EQ(filesIn(source), (QStringList{"QBYC080.TPS", "QBYP080.TPS"}));
    EXPECT_TRUE(filesIn(G.DataPath).isEmpty());
    EXPECT_TRUE(sink.shown().empty());
    EXPECT_TRUE(sink.own().empty());
    // They are T4PS files that a second run reads.
    ASSERT_EQ(
        test::runInline([&](Job& job) { return t4psTransfer(job, t4ps(source)); }, sink).status,
        JobStatus::Completed);
    EXPECT_TRUE(sink.shown().empty());
}

// --- the helper the transfers share -----------------------------------------------------------

TEST_F(Transfers, AppendPayerAddsUnderANewIdAndRelinksOnlyThatPayersChildren)
{
    struct Case {
        const char* what;
        std::function<Carry(const Recipient080&)> carry;
        bool appended;
        QStringList names;
    };
    const Case cases[] = {
        {"every child",
         [](const Recipient080&) { return Carry::Append; },
         true,
         {"A1", "A2", "A3"}},
        {"one left out",
         [](const Recipient080& c) { return c.NAME_01 == u"A2" ? Carry::Leave : Carry::Append; },
         true,
         {"A1", "A3"}},
        {"stopped at a child",
         [](const Recipient080& c) { return c.NAME_01 == u"A3" ? Carry::Stop : Carry::Append; },
         false,
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        G.setDataPath(dir(QStringLiteral("data%1").arg(n)));
        const QString prior = dir(QStringLiteral("prior%1").arg(n));
        {
            PriorYearFiles files(FileNames::priorPayerFile(prior),
                                 FileNames::priorRecipientFile(prior));
            const auto a = files.add(priorPayer("A"));
            const auto b = files.add(priorPayer("B"));
            files.add(priorRecipient(a, "A1", 1, 1));
            files.add(priorRecipient(b, "B1", 1, 1));
            files.add(priorRecipient(a, "A2", 1, 0));
            files.add(priorRecipient(a, "A3", 0, 0));
        }
        DataDictionary d(priorYear(prior).names, sink);
        ASSERT_TRUE(d.payer.useFile());
        ASSERT_TRUE(d.recipient.useFile());
        ASSERT_TRUE(d.payer080.useFile());
        ASSERT_TRUE(d.recipient080.useFile());
        const auto existing = test::addPayer(d, "Existing");
        test::addRecipient(d, existing, "Existing", 1, 1);
        const auto source = d.payer080.get(1);
        ASSERT_TRUE(source);
        const auto id = appendPayer<Payer080, Recipient080>(
            d, Payer080::layout(), *source, d.recipient080, d.payer, d.recipient,
            [](Payer& p) { p.MEMO = QStringLiteral("fixed"); },
            [&](const Recipient080& from, Recipient& to) {
                to.NOTE = from.NAME_01 + QStringLiteral(" carried");
                return c.carry(from);
            });
        ASSERT_EQ(id.has_value(), c.appended);
        const auto after = carried(G.DataPath);
        ASSERT_EQ(after.size(), c.appended ? 2u : 1u);
        EXPECT_EQ(after[0].names(), QStringList{"Existing"});
        if (!c.appended)
            continue;
        const Carried& added = after[1];
        EXPECT_EQ(*id, 2);
        EXPECT_EQ(added.payer.AUTOINC, 2);
        EXPECT_EQ(added.payer.SUMNAME, QStringLiteral("A"));
        EXPECT_EQ(added.payer.MEMO, QStringLiteral("fixed"));
        EXPECT_EQ(added.names(), c.names);
        std::int32_t last = 1;
        for (const Recipient& r : added.recipients) {
            EXPECT_EQ(r.PAYERAUTOINC, 2);
            EXPECT_GT(r.AUTOINC, last); // new ids, in the source's order
            last = r.AUTOINC;
            EXPECT_EQ(r.NOTE, r.NAME_01 + QStringLiteral(" carried"));
        }
        EXPECT_TRUE(added.whole());
    }
}

} // namespace
} // namespace qb
