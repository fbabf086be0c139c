// The three transfers: last year's data carried forward, payers copied between directories and
// the T4PS program's payers imported; their dialogs, their jobs, and what they leave behind.
#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "core/settings/Globals.h"
#include "core/settings/Settings.h"
#include "core/tagging/PrintList.h"
#include "core/tagging/TagPayers.h"
#include "core/tagging/TagStore.h"
#include "platform/UiContext.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/ProcessWindow.h"
#include "records/transfer/AppendPayer.h"
#include "records/transfer/GetDataTfrDirs.h"
#include "records/transfer/GetOldTfrDirs.h"
#include "records/transfer/PayerCopy.h"
#include "records/transfer/PriorYearTransfer.h"
#include "records/transfer/T4PSTransfer.h"
#include "records/transfer/TransferJob.h"
#include "records/transfer/TransferOldWinData.h"
#include "records/transfer/TransferT4PSData.h"
#include "records/transfer/TransferWinData.h"
#include "support/DataFixture.h"
#include "support/InlineJob.h"
#include "support/JobWait.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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
    // Both names must be in the catalogue before a FileManager asks for them, so the order is
    // catalogue, dictionary, managers. The two useFile() calls then create the files, which means
    // that constructing this object is enough to leave an empty payer file and child file on disk.
    SourceFiles(const QString& payerPath, const QString& childPath)
    {
        // The name variables are ignored, so a file stays at the fixed path whatever directories
        // are in force. The inner lambda holds its own copy of the path, because the catalogue
        // keeps the function after this constructor's arguments are gone.
        const auto at = [](const QString& path) {
            return [path](const NameVariables&) { return path; };
        };
        m_catalogue.addFile(FileSpec{QStringLiteral("P"), &P::layout().info(), at(payerPath)});
        m_catalogue.addFile(FileSpec{QStringLiteral("C"), &C::layout().info(), at(childPath)});
        m_d = std::make_unique<Dictionary>(m_catalogue, m_sink);
        m_payers.emplace(*m_d, QStringLiteral("P"), P::layout());
        m_children.emplace(*m_d, QStringLiteral("C"), C::layout());
        // Non-fatal on purpose: a constructor cannot use ASSERT_TRUE, which expands to a return
        // with a value. A failure here is recorded against the running test, which then goes on.
        EXPECT_TRUE(m_payers->useFile());
        EXPECT_TRUE(m_children->useFile());
    }

    // Copies the whole record into the manager's buffer and reads the id back from that buffer
    // after the insert, since the caller's p stays unchanged. An AUTOINC of zero gets the next
    // free id; one set beforehand is kept, as the test with payers 7 and 9 relies on.
    std::int32_t add(const P& p)
    {
        m_payers->rec() = p;
        EXPECT_TRUE(m_payers->insert());
        return m_payers->rec().AUTOINC;
    }
    // The overload is chosen by the record type. Nothing links the child to its payer here: the
    // caller has to put the id returned by the payer's add() into PAYERAUTOINC first.
    std::int32_t add(const C& c)
    {
        m_children->rec() = c;
        EXPECT_TRUE(m_children->insert());
        return m_children->rec().AUTOINC;
    }
    // Lets a test wrap many add() calls in one transaction of the dictionary that both managers
    // use.
    Dictionary& dictionary() { return *m_d; }

private:
    // The declaration order matters: members are destroyed in reverse, so the managers go before
    // the dictionary they were built on, and the dictionary before the catalogue and the sink it
    // was given.
    Catalogue m_catalogue;
    test::RecordingSink m_sink;
    std::unique_ptr<Dictionary> m_d;
    // Optional because a manager needs the dictionary, which only exists once the constructor body
    // has filled the catalogue.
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
        // Counts afresh from the recipient records and compares with the three stored counters, so
        // a payer passes only if none of its recipients was lost, doubled or miscounted. A payer
        // with no recipients passes when its three counters are zero.
        int t5 = 0, r3 = 0;
        for (const Recipient& r : recipients) {
            t5 += r.PRINT_T5 ? 1 : 0;
            // The condition reads as (T5 and R3) ? 1 : 0, so an R3 flag without a T5 flag counts
            // for nothing. With flags A 1/1, B 0/1 and C 1/0, the result is two T5 slips and one
            // R3 slip among three recipients.
            r3 += r.PRINT_T5 && r.PRINT_R3 ? 1 : 0;
        }
        return payer.NUMBERONFILE == static_cast<int>(recipients.size()) &&
               payer.NUMBERSLIPST5 == t5 && payer.NUMBERSLIPSR3 == r3;
    }
    // Keeps the order of the recipients, so comparing with a list checks order as well as content.
    QStringList names() const
    {
        QStringList n;
        for (const Recipient& r : recipients)
            n << r.NAME_01;
        return n;
    }
};

// Hidden files are included so that a stray side file would show up too. Sorting by name makes two
// listings comparable and gives digestOf() a fixed order to work through.
QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Feeds each file's name and then its bytes into one hash, so a renamed file changes the digest as
// well as an edited one. It is only meant for comparing a directory with itself before and after a
// run.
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
    // sqlite3_open creates the file when it does not exist, which is how the tests make foreign
    // files from nothing. The fatal assertion is possible because this function returns void; it
    // ends this helper, not the calling test.
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    // sqlite3_exec runs each statement of a semicolon-separated list, so a caller can create a
    // table and set user_version in one call.
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
}

// The state each transfer test starts from: three temporary directories, globals pointing into
// them, a sink for what jobs report and a recorder for message boxes. The helpers come in pairs:
// snapshot builders say what a job is to work on, and carried() reads back what it left. Tests
// that loop over cases switch to a new data directory for each case, so that the results of one
// don't add to the next.
class Transfers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(config.isValid());
        ASSERT_TRUE(root.isValid());
        test::resetGlobals(work, &config);
        // Comes after the reset so that this directory is the one in force, whatever the reset put
        // there. It exists but is empty: no payer file is there until a test or a transfer makes
        // one.
        G.setDataPath(dir("data"));
    }

    // A directory of the test's own, ending with a separator.
    QString dir(const QString& name) const
    {
        // mkpath also succeeds for a directory that is already there, so dir() can be called again
        // with the same name simply to get the path, as some tests do in a comparison at their
        // end.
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
        // An empty result means no payer file, files that could not be opened, or no payers. Tests
        // that care which one it was look at filesIn() or the sink as well.
        std::vector<Carried> out;
        if (!QFile::exists(FileNames::payerFile(dataDir)))
            return out;
        // A sink of its own, so that reading the results adds nothing to the messages the tests
        // count in the fixture's sink.
        test::RecordingSink quiet;
        DataDictionary d(namesOf(dataDir), quiet);
        if (!d.payer.useFile() || !d.recipient.useFile())
            return out;
        // Positions before the first record of the id key, then next() walks upward. Payers
        // therefore come out in ascending AUTOINC, and tests may index the result by order of
        // insertion.
        d.payer.clearRecord();
        d.payer.set(Payer::KeyAutoInc);
        while (d.payer.next())
            out.push_back(Carried{d.payer.rec(), {}});
        // A second pass, once the payer walk is finished and the vector no longer grows, so the
        // reference c stays valid while recipients are appended to it.
        for (Carried& c : out) {
            d.recipient.clearRecord();
            d.recipient.rec().PAYERAUTOINC = c.payer.AUTOINC;
            // Limits the walk to the recipients whose PAYERAUTOINC was just put in the record. The
            // loop has no check of its own for the next payer and depends on next() ending there.
            d.recipient.set(Recipient::KeyPayer, 1);
            while (d.recipient.next())
                c.recipients.push_back(d.recipient.rec());
        }
        return out;
    }

    // The target is whatever data directory G holds when this is called, so G.setDataPath() has to
    // come first; only the two source paths are replaced. Left to their defaults, the options
    // clear the amounts, so tests about amounts must turn clearAmounts off.
    PriorYearSnapshot priorYear(const QString& priorDir, PriorYearOptions options = {}) const
    {
        PriorYearSnapshot s;
        s.names = G.fileNames();
        s.names.fileParent080 = FileNames::priorPayerFile(priorDir);
        s.names.fileChild080 = FileNames::priorRecipientFile(priorDir);
        s.options = options;
        return s;
    }
    // Like priorYear(), it takes the target from G at the moment of the call and replaces only the
    // two source paths.
    T4PSSnapshot t4ps(const QString& t4psDir) const
    {
        T4PSSnapshot s;
        s.names = G.fileNames();
        s.names.fileParentT4PS = FileNames::t4psPayerFile(t4psDir);
        s.names.fileChildT4PS = FileNames::t4psEmployeeFile(t4psDir);
        return s;
    }
    // Unlike the other two builders it does not look at G: the From directory gives the main
    // names, and the To files go into the second pair. The user must be the one whose tags were
    // stored, which is user 1 in tagAllForCopy().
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
        // Works on the From directory's own dictionary. Its fatal assertions end only this helper,
        // so the calling test goes on and fails on its results instead.
        DataDictionary d(namesOf(from), sink);
        ASSERT_TRUE(d.payer.open());
        TagStore tags(d.tagFile, 1);
        // One transaction for the whole walk, so that a thousand payers cost one commit rather
        // than one each. The tags are committed before stampPayerTags() is called on them.
        Dictionary::Transaction tx(d);
        d.payer.clearRecord();
        d.payer.set(Payer::KeyAutoInc);
        while (d.payer.next())
            tags.tagRecord(JobTransferData, d.payer.rec().AUTOINC,
                           QString::number(d.payer.rec().AUTOINC));
        ASSERT_TRUE(tx.commit());
        stampPayerTags(d, 1, JobTransferData);
    }

    // The default year is the one before the current tax year 2009, the ordinary case of a payer
    // to bring forward. AUTOINC is left unset, so that the file gives the id.
    static Payer080 priorPayer(const char* name, const char* year = "2008")
    {
        Payer080 p;
        p.SUMNAME = QString::fromLatin1(name);
        p.YEAR = QString::fromLatin1(year);
        return p;
    }
    // The payer argument is the id in the source file, as returned by add(). The flags are 0 or 1
    // for PRINT_T5 and PRINT_R3, and type "1" makes the recipient an individual, for whom dividend
    // amounts are computed.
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

    // Removed with their contents when the fixture is destroyed, after each test. The data, source
    // and target directories that dir() makes all lie under root.
    QTemporaryDir work, config, root;
    // Jobs and dictionaries report here. shown() and ids() hold messages from the catalogue, own()
    // and ownTitles() those worded by the transfers themselves, and tests check the two
    // separately.
    test::RecordingSink sink;
    // Records the message boxes the dialogs raise and gives the answers queued with answerNext(),
    // so that no test waits for a person.
    test::MessageRecorder boxes;
};

// --- the prior-year transfer -----------------------------------------------------------------

TEST_F(Transfers, PriorYearPayersTakeTheirYearDataTypesAndMethodsFromTheYearAndTheOption)
{
    // One row is one payer sent through the prior-year transfer alone. The first four fields are
    // what goes in, the others what must come out; dataTypes holds for both the federal and the
    // Quebec field.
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
    // With the option on, a year before 2009 becomes 2009, data types become "1", and methods 2
    // and 4 become 1 and 3, while 3 and 1 stay. With it off, 2007 and a blank year both become
    // 2008 and the methods are kept. A payer already of 2009 or 2010 is left as it is even with
    // the option on, so its method 4 stays 4.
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
        // New directories for each row, since the transfer only adds payers and the check below
        // expects exactly one.
        G.setDataPath(dir(QStringLiteral("data%1").arg(n)));
        const QString prior = dir(QStringLiteral("prior%1").arg(n));
        {
            // The inner scope closes the source files before the transfer opens them.
            PriorYearFiles files(FileNames::priorPayerFile(prior),
                                 FileNames::priorRecipientFile(prior));
            Payer080 p = priorPayer("Acme", c.year);
            p.FILINGMETHOD = QString::fromLatin1(c.federal);
            p.QUEFILINGMETHOD = QString::fromLatin1(c.quebec);
            // Zero in the source, so that the 1 expected afterwards can only have been set by the
            // transfer.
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
    // After the loop on purpose: the sink is not cleared between rows, so this covers all six
    // runs.
    EXPECT_TRUE(sink.shown().empty());
    EXPECT_TRUE(sink.own().empty());
}

TEST_F(Transfers, ClearAndDropDecideWhichPriorRecipientsComeAndWhatTheyKeep)
{
    // The fields after drop describe the result: the names that came over, recipient A's interest,
    // flags and laser serial, then the payer's three counters and its unclaimed amount.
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
    // The source has A (50.00, both flags), B (foreign tax, R3 flag only) and C (10.00, T5 flag
    // only). Carried whole, that is 3 on file, 2 T5 and 1 R3, as B's lone R3 flag isn't counted.
    // Dropping removes B alone. With both options A and C still come, so data is judged on the
    // source amounts before they are cleared. In the last row the payer's own unclaimed amount is
    // cleared although its recipients' amounts stay.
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
        // The two payer amounts are kept or cleared together, so the unclaimed figure of the row
        // also tells whether the 3.00 is expected.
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
            // Years are compared as text, which gives the right order for four-digit years. The
            // check is limited to rows where clearing applies; B's foreign tax of 30.00 is the
            // value it would catch in the row that clears without dropping.
            if (c.clear && QString::fromLatin1(c.year) < Globals::CurrentTaxYear) {
                EXPECT_EQ(r.FOREIGNTAX, Money()) << r.NAME_01.toStdString();
            }
        }
        EXPECT_TRUE(p.whole());
    }
}

TEST_F(Transfers, PriorDividendsAreRecomputedAtThisYearsRatesFromTheActualAmounts)
{
    // All amounts are in cents. box10 and box24 are the actual dividends put in the source; the
    // other six are what the transfer has to work out from them.
    struct Case {
        const char* what;
        const char* type;
        const char* payerYear;
        std::int64_t box10, box24;
        std::int64_t box11, box12, box25, box26, boxB, boxC;
    };
    // Row one: 80.00 grossed up by a quarter is 100.00, with credits of 13.33 and 8.00. Row two: a
    // corporation gets zero in all six computed boxes although it has both kinds of dividend. Row
    // three: 100.00 grossed up by 45 percent is 145.00, with credits of 27.50 and 17.26. In each
    // row box B equals box 11 plus box 25.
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
        // With the default options the dividends of a 2008 payer would be cleared and there would
        // be nothing to compute.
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
    // The unit of work is a whole payer: the second payer has a good recipient before the bad one,
    // so that recipient and the payer itself must vanish with it, while the first payer, already
    // finished, stays.
    const QString prior = dir(QStringLiteral("prior"));
    {
        PriorYearFiles files(FileNames::priorPayerFile(prior),
                             FileNames::priorRecipientFile(prior));
        const auto first = files.add(priorPayer("First"));
        files.add(priorRecipient(first, "Fine", 1, 0));
        const auto second = files.add(priorPayer("Second"));
        files.add(priorRecipient(second, "Before", 1, 0));
        // 999,999,999.99 grossed up by a quarter is about 1,249,999,999.99. The actual amount fits
        // in 11 digits of cents and the taxable one does not, so the failure comes from the
        // computation and not from reading the source.
        Recipient080 huge = priorRecipient(second, "Huge", 1, 0);
        huge.DVDACTUAL_10 = cents(99999999999); // box 11 would need 12 digits
        files.add(huge);
    }
    PriorYearOptions keep;
    keep.clearAmounts = false;
    const auto outcome = test::runInline(
        [&](Job& job) { return priorYearTransfer(job, priorYear(prior, keep)); }, sink);
    EXPECT_EQ(outcome.status, JobStatus::Failed);
    // Two messages in this order: first the one naming the recipient and payer to correct, then
    // the summary of how far the transfer got. Only the first becomes the outcome's message.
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
    // A new data directory, because the first payer is already in the old one and would be added a
    // second time. The source is the same, still with its oversized amount.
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
        // Ids 1 to 3 are taken in both target files before the transfer, so a new payer or
        // recipient can't get its source id or position by luck.
        DataDictionary d(G.fileNames(), sink);
        ASSERT_TRUE(d.payer.open());
        for (const char* name : {"Here 1", "Here 2", "Here 3"})
            test::addRecipient(d, test::addPayer(d, name), name, 0, 0);
    }
    const QString prior = dir(QStringLiteral("prior"));
    {
        PriorYearFiles files(FileNames::priorPayerFile(prior),
                             FileNames::priorRecipientFile(prior));
        // The ids are chosen to collide later: the second run ends with target id 7, which is the
        // source id of "Seven" but must belong to a copy of "Nine". A recipient linked by its old
        // id would show up there.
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
    // The second run adds everything again: the transfer does not look for payers it brought over
    // before. Three payers already there plus two for each run make seven.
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
    // The three payers that were there first. Each has one recipient of its own name, yet its
    // counter is 0, because the helper that added the recipient did not count it; a transfer that
    // recounted every payer would change this.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(after[i].names(), QStringList{after[i].payer.SUMNAME});
        EXPECT_EQ(after[i].payer.NUMBERONFILE, 0); // untouched: the transfer only adds
    }
    // The transferred payers start at index 3, after the existing ones. Recipient ids must be
    // above 3, since 1 to 3 belong to the recipients already there.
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
    // make fills a source directory so that one of its files must be refused, and refused gives
    // the path of that file, which the error has to name. transfer picks the job to run.
    struct Case {
        const char* source;
        std::function<void(const QString& dir)> make;
        const char* transfer; // "prior", "t4ps" or "copy"
        std::function<QString(const QString& dir)> refused;
    };
    // Makes a good payer file and a good, empty recipient file. The rows that use it then spoil or
    // remove the recipient file only, so the refusal can't come from the payer file.
    const auto wholePriorPayerFile = [](const QString& d) {
        PriorYearFiles files(FileNames::priorPayerFile(d), FileNames::priorRecipientFile(d));
        files.add(priorPayer("Acme"));
    };
    // A file is judged by its table and by its user_version. Version 2009 is refused where last
    // year's 2008 layout is wanted, even with a table named Payer; version 2008 is refused when
    // the table is Invoice. The rows also cover a file that is no database and files that are
    // absent. In the row with only an employee file, the missing T4PS payer file must not be
    // created, although it would be if both were missing.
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
        {"last year's recipient file that is not a database",
         [&](const QString& d) {
             wholePriorPayerFile(d);
             QFile f(FileNames::priorRecipientFile(d));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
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
        // Taken after make() and before the run, so the later comparisons show that a refused
        // source keeps the same files and the same bytes.
        const QStringList sourceFiles = filesIn(source);
        const QByteArray sourceBytes = digestOf(source);
        sink.clear();
        // A std::string makes the comparisons with the literals below compare text; on the plain
        // pointer, == would compare addresses.
        const std::string t = c.transfer;
        const auto outcome = test::runInline(
            [&](Job& job) {
                return t == "prior"  ? priorYearTransfer(job, priorYear(source))
                       : t == "t4ps" ? t4psTransfer(job, t4ps(source))
                                     : payerCopy(job, copy(source, target));
            },
            sink);
        EXPECT_EQ(outcome.status, JobStatus::Failed);
        // Exactly one message: the transfer stops at the first refused file and does not go on to
        // report others.
        ASSERT_EQ(sink.ids(), std::vector<int>{Msg::OpenError});
        const QString path = QDir::toNativeSeparators(c.refused(source));
        EXPECT_TRUE(sink.shown()[0].args.errorText.contains(path))
            << sink.shown()[0].args.errorText.toStdString();
        EXPECT_TRUE(outcome.message.contains(path)) << outcome.message.toStdString();
        // Nothing at all in the target, not even empty payer files, which means the sources are
        // checked before the target files are created.
        EXPECT_TRUE(filesIn(target).isEmpty()) << filesIn(target).join(u' ').toStdString();
        EXPECT_EQ(filesIn(source), sourceFiles);
        EXPECT_EQ(digestOf(source), sourceBytes);
    }
}

TEST_F(Transfers, CancelWhileThe500thOf1000PayersIsInHandLeavesExactly500WholePayers)
{
    // Each case builds 1000 payers with two recipients and asks to cancel as payer 500 is about to
    // start. The cancel takes effect between payers, so the one in hand is completed: 500 whole
    // payers, never 499 or a part of one.
    constexpr int kPayers = 1000;
    const QString source = dir(QStringLiteral("source"));
    // The number is padded to four digits, so "Payer 0002" sorts before "Payer 0010". The copy
    // goes by summary name and the other two by file order; padding makes the first 500 the same
    // in each.
    const auto payerName = [](int i) {
        return QStringLiteral("Payer %1").arg(i, 4, 10, QChar(u'0'));
    };
    // make builds the source and run starts the transfer. Both refer to G.DataPath or the source
    // directory when called, not when the table is built, so the target set in the loop is the one
    // used.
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
             // One commit for 3000 inserts. The transaction is declared after files, so it ends
             // before the dictionary it belongs to is destroyed.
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
             // Clearing would also set the slip flags to zero, and whole() would then compare
             // zeros with zeros. Keeping the amounts gives counters of 2, 2 and 1 to check.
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
                 // In a scope of its own, so that this dictionary is closed before tagAllForCopy()
                 // opens the same directory.
                 DataDictionary d(namesOf(source), sink);
                 ASSERT_TRUE(d.payer.open());
                 Dictionary::Transaction tx(d);
                 for (int i = 1; i <= kPayers; ++i) {
                     d.payer.primeRecord();
                     d.payer.rec().SUMNAME = payerName(i);
                     // The counters are written by hand to match the two recipients added below,
                     // because a copy carries the payer's fields over unchanged and whole() is
                     // applied to the result.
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
        // The last argument is called with each progress report and is handed the job's channel. A
        // done value of 499 means that 499 payers are finished, so the request arrives before the
        // next one begins.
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
    // The source values are chosen so that each rule shows: fields to be reset hold something
    // else, fields to be copied hold a recognizable value, and amounts that must not come over are
    // not zero.
    const QString source = dir(QStringLiteral("t4ps"));
    const QString thirty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    struct Name {
        QString line1, line2, summary;
    };
    // The summary name is the two slip lines joined by a space and cut to 47 characters. Two lines
    // of 30 give 61, so the result is the first line, the space and the first 16 letters of the
    // second. When one line is empty the other stands alone, with no space before or after it.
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
            // Deliberately wrong: the first payer gets two employees and the others none, so a 9
            // in the result would mean the counter was copied instead of counted.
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
            // Tells the first entry by its address, which works because the loop variable is a
            // reference into the array; a copy would never match.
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
                // A slip flag of the T4PS program and amounts in fields that recipients have too.
                // None of them may come over: the checks below expect zero money, both print flags
                // at 0 and no T5 slips counted.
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
        // Currency is set although the source record is given none here, so the transfer supplies
        // it. The federal and Quebec data types below also differ from each other, "0" and "1",
        // and must not be set from one value.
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
    // This payer has no employees but said 9 in the source, so the 0 comes from counting.
    EXPECT_EQ(after[1].payer.NUMBERONFILE, 0);
    // Employees keep the order they were added in; sorted by name, Kim would come first.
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
    // The directory exists but holds neither T4PS file. With both absent the transfer creates them
    // and completes with nothing to copy, whereas the prior-year transfer fails when its recipient
    // file is missing.
    const QString source = dir(QStringLiteral("t4ps"));
    ASSERT_EQ(
        test::runInline([&](Job& job) { return t4psTransfer(job, t4ps(source)); }, sink).status,
        JobStatus::Completed);
    // The data directory must stay empty, so a transfer without payers does not create payer files
    // there either.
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
    // carry is the decision made for each child in the source. appended says whether the payer is
    // expected in the target at all, and names lists the children that came with it.
    struct Case {
        const char* what;
        std::function<Carry(const Recipient080&)> carry;
        bool appended;
        QStringList names;
    };
    // Append keeps the child, Leave skips it and goes on, and Stop gives up the whole payer: in
    // the last row A1 and A2 were already accepted, and neither they nor payer A may remain.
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
            // A gets id 1 and B id 2 in the source, with B1 stored among A's children. In the
            // target A will become 2, the old id of B, so a mix-up of old and new ids would bring
            // B1 along.
            const auto a = files.add(priorPayer("A"));
            const auto b = files.add(priorPayer("B"));
            files.add(priorRecipient(a, "A1", 1, 1));
            files.add(priorRecipient(b, "B1", 1, 1));
            files.add(priorRecipient(a, "A2", 1, 0));
            files.add(priorRecipient(a, "A3", 0, 0));
        }
        // One dictionary holds the source and target files together, the form in which
        // appendPayer() takes them. The names come from priorYear(), after the data directory was
        // switched.
        DataDictionary d(priorYear(prior).names, sink);
        ASSERT_TRUE(d.payer.useFile());
        ASSERT_TRUE(d.recipient.useFile());
        ASSERT_TRUE(d.payer080.useFile());
        ASSERT_TRUE(d.recipient080.useFile());
        const auto existing = test::addPayer(d, "Existing");
        test::addRecipient(d, existing, "Existing", 1, 1);
        // Id 1 is payer A, the first record of a new file.
        const auto source = d.payer080.get(1);
        ASSERT_TRUE(source);
        // The first lambda adjusts the new payer, the second is called with each source child and
        // its new record and returns what to do with it. The note is written before the decision,
        // so a child left out is dropped with the change already made. An empty result means that
        // nothing was appended.
        const auto id = appendPayer<Payer080, Recipient080>(
            d, Payer080::layout(), *source, d.recipient080, d.payer, d.recipient,
            [](Payer& p) { p.MEMO = QStringLiteral("fixed"); },
            [&](const Recipient080& from, Recipient& to) {
                to.NOTE = from.NAME_01 + QStringLiteral(" carried");
                return c.carry(from);
            });
        ASSERT_EQ(id.has_value(), c.appended);
        // Read through another dictionary while d is still open, so the check looks at what
        // reached the files and not at records held in d's buffers.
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
        // The existing recipient has id 1, so new ids start above that. Raising last at each step
        // demands strictly rising ids, hence the order of the source.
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

// --- the dialogs and the procedures ------------------------------------------------------------

// The language in force for the windows and messages shown while it lives.
class LanguageInForce {
public:
    // The old language is saved in the initializer, before the body overwrites it.
    explicit LanguageInForce(Language l) : m_saved(G.Language) { G.Language = l; }
    // Runs also when a fatal assertion leaves the test early, so a French case can't leak into
    // later tests.
    ~LanguageInForce() { G.Language = m_saved; }

private:
    Language m_saved;
};

// Looks a widget up by its object name and its class together; a widget of that name but of
// another class counts as not found. The name is printed with the failure, because the template
// type alone would not tell which lookup it was.
template <class T> T* child(QWidget* w, const char* name)
{
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Reads the names through the window's own pager and data, in the order the list shows them.
// Returning true asks forEach to go on to the next row.
std::vector<QString> listedNames(TagPayers& w)
{
    std::vector<QString> names;
    w.pager().forEach([&](const Row& r) {
        names.push_back(w.data().payer.record(r).SUMNAME);
        return true;
    });
    return names;
}

TEST_F(Transfers, TheDialogsTextsInBothLanguages)
{
    // The texts are UTF-16 literals because of the accented French letters. The ampersands mark
    // the keyboard mnemonics and are part of the text being compared.
    struct Case {
        Language language;
        const char16_t* priorCaption;
        const char16_t* copyCaption;
        const char16_t* setYear;
        const char16_t* clear;
        const char16_t* drop;
        const char16_t* from;
        const char16_t* to;
        const char16_t* cont;
        const char16_t* cancel;
    };
    const Case cases[] = {
        {Language::English, u"Transfer Prior Year's Data", u"Transfer Data",
         u"  Set tax year 2008 and prior to 2009?", u"  Set 2008 and prior financial data to zero?",
         u"  Delete recipients with no 2008 financial data?", u"&From", u"&To", u"&Continue",
         u"Cancel"},
        {Language::French, u"Transférer données de l'année précédente", u"Transférer données",
         u"  Régler l'année imposable 2008 et avant à 2009?",
         u"  Régler données financières 2008 et avant à zéro?",
         u"  Supprimer bénéficiaires n'ayant aucune donnée financière 2008?", u"&De", u"&À",
         u"&Continuer", u"Annuler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // Set before the dialogs are created and opened, and kept until the end of the iteration,
        // so both windows and their checks see the same language.
        const LanguageInForce language(c.language);
        // Reads G.Language each time it is called, so the user interface follows the change made
        // just above and the change back.
        uiContext().language = [] { return G.Language; };
        GetOldTfrDirs prior;
        prior.open();
        EXPECT_EQ(prior.windowTitle(), QString::fromUtf16(c.priorCaption));
        EXPECT_EQ(child<QCheckBox>(&prior, "ISYEARCURRENT")->text(), QString::fromUtf16(c.setYear));
        EXPECT_EQ(child<QCheckBox>(&prior, "ISMONEYZERO")->text(), QString::fromUtf16(c.clear));
        EXPECT_EQ(child<QCheckBox>(&prior, "DELETEZEROAMTRCPT")->text(),
                  QString::fromUtf16(c.drop));
        // All three options start checked, so a user who touches nothing gets the new year,
        // cleared amounts and no recipients without data.
        for (const char* box : {"ISYEARCURRENT", "ISMONEYZERO", "DELETEZEROAMTRCPT"}) {
            EXPECT_TRUE(child<QCheckBox>(&prior, box)->isChecked()) << box;
        }
        // The To directory is the data directory, shown and not chosen.
        EXPECT_EQ(prior.toEntry()->text(), QDir::toNativeSeparators(G.DataPath));
        EXPECT_TRUE(prior.toEntry()->isReadOnly());
        EXPECT_TRUE(child<QPushButton>(&prior, "BTNTO")->isHidden());
        EXPECT_EQ(prior.helpTopic(), QStringLiteral("Import_Old_Data.htm"));

        // This dialog has a To directory that can be chosen; both entries start at the data
        // directory, which is the From = To case if left alone.
        GetDataTfrDirs copyDialog;
        copyDialog.open();
        EXPECT_EQ(copyDialog.windowTitle(), QString::fromUtf16(c.copyCaption));
        EXPECT_EQ(copyDialog.fromEntry()->text(), QDir::toNativeSeparators(G.DataPath));
        EXPECT_EQ(copyDialog.toEntry()->text(), QDir::toNativeSeparators(G.DataPath));
        EXPECT_EQ(copyDialog.helpTopic(), QStringLiteral("Transfer_data.htm"));
        for (QWidget* w : {static_cast<QWidget*>(&prior), static_cast<QWidget*>(&copyDialog)}) {
            EXPECT_EQ(child<QLabel>(w, "L_DIRFROM_PROMPT")->text(), QString::fromUtf16(c.from));
            EXPECT_EQ(child<QLabel>(w, "L_DIRTO_PROMPT")->text(), QString::fromUtf16(c.to));
            EXPECT_EQ(child<QPushButton>(w, "CLOSE")->text(), QString::fromUtf16(c.cont));
            EXPECT_EQ(child<QPushButton>(w, "CANCEL")->text(), QString::fromUtf16(c.cancel));
            EXPECT_EQ(child<QPushButton>(w, "BTNFROM")->text(), QStringLiteral("..."));
        }
    }
}

TEST_F(Transfers, ThePriorYearDirectoryIsRememberedBeforeItIsCheckedAndTheOptionsReachTheJob)
{
    // Follows one dialog through two refusals and a success, then opens a second one to see what
    // was remembered.
    const QString empty = dir(QStringLiteral("empty"));
    const QString prior = dir(QStringLiteral("prior"));
    // QPointer throughout, because the procedure and its dialog delete themselves; the pointer
    // turns null when that happens, which the test checks further down.
    QPointer<TransferOldWinData> procedure = TransferOldWinData::start(sink, nullptr);
    ASSERT_TRUE(procedure);
    QPointer<GetOldTfrDirs> dialog = procedure->dialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isModal());
    // Offered the data directory the first time.
    EXPECT_EQ(dialog->fromEntry()->text(), QDir::toNativeSeparators(G.DataPath));

    // An existing directory without a payer file. The path is written to the settings before the
    // check fails, so even a refused choice is there in the ini file while the dialog stays open
    // with no response.
    dialog->fromEntry()->setText(empty);
    EXPECT_FALSE(dialog->continueTransfer());
    ASSERT_EQ(boxes.titles(), QStringList{QStringLiteral("No Data Available")});
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Stop);
    EXPECT_TRUE(boxes.shown()[0].questionBeep);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->response(), Response::None);
    EXPECT_EQ(IniFile(G.iniPath()).read(Ini::Initialization, Ini::DataPathQB08), empty);
    // An empty payer file is no data either.
    QFile(FileNames::priorPayerFile(empty)).open(QIODevice::WriteOnly);
    EXPECT_FALSE(dialog->continueTransfer());
    EXPECT_EQ(boxes.shown().size(), 2u);

    {
        PriorYearFiles files(FileNames::priorPayerFile(prior),
                             FileNames::priorRecipientFile(prior));
        // Chosen so that each unchecked box shows in the result: with the year box on, 2007 would
        // become 2009 and not 2008, and with the delete box on, a recipient with no slip and no
        // amounts would not come over.
        const auto id = files.add(priorPayer("Acme", "2007"));
        files.add(priorRecipient(id, "No slip", 0, 0));
    }
    dialog->fromEntry()->setText(prior);
    child<QCheckBox>(dialog, "ISYEARCURRENT")->setChecked(false);
    child<QCheckBox>(dialog, "DELETEZEROAMTRCPT")->setChecked(false);
    ASSERT_TRUE(dialog->continueTransfer());
    ASSERT_TRUE(procedure->job());
    // Waits for the job to end. An empty result means that it did not end in time, which is why
    // the outcome is asserted before it is read.
    const auto outcome = test::waitForPart(procedure->job()->runner());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, JobStatus::Completed);
    EXPECT_TRUE(procedure.isNull()); // gone with its job
    EXPECT_TRUE(dialog.isNull());
    const auto after = carried(G.DataPath);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].payer.YEAR, QStringLiteral("2008")); // not moved to 2009
    EXPECT_EQ(after[0].names(), QStringList{"No slip"});    // not dropped
    EXPECT_EQ(IniFile(G.iniPath()).read(Ini::Initialization, Ini::DataPathQB08), prior);

    // The next time it offers the directory it remembered.
    QPointer<TransferOldWinData> again = TransferOldWinData::start(sink, nullptr);
    EXPECT_EQ(again->dialog()->fromEntry()->text(), QDir::toNativeSeparators(prior));
    again->dialog()->cancel();
    // Cancelling only schedules the deletion. Sending the deferred deletes here carries it out at
    // once, so the pointer can be checked on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(again.isNull());
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(Transfers, FromEqualsToIsAskedWhenTheTwoDirectoriesAreOneHoweverTheyAreWritten)
{
    // Equality is decided on the directory itself and not on its text: four spellings of the data
    // directory must bring up the question, and a truly different directory must not.
    const QString data = G.DataPath;
    {
        // A payer has to be there, or the dialog would refuse the From directory for lack of data
        // before it compared the two.
        DataDictionary d(G.fileNames(), sink);
        ASSERT_TRUE(d.payer.open());
        test::addPayer(d, "Acme");
    }
    const QString link = root.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("data")), link));
    const QString other = dir(QStringLiteral("other"));
    struct Case {
        const char* to;
        QString typed;
        bool asked;
    };
    const Case cases[] = {
        {"the same text", data, true},
        {"without the trailing separator", data.left(data.size() - 1), true},
        {"through a symbolic link", link + u'/', true},
        {"with ..", data + QStringLiteral("../data"), true},
        {"another directory", other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        boxes.clear();
        // Created with new because the dialog deletes itself after closing, which the end of the
        // loop confirms through the null pointer.
        QPointer<GetDataTfrDirs> w = new GetDataTfrDirs;
        w->open();
        w->toEntry()->setText(c.typed);
        // Queued before the call, since the message box is answered during it. No keeps the dialog
        // open without a response; the same dialog is then continued again with Yes. In the last
        // row the answer is not used.
        boxes.answerNext(Answer::No);
        const bool closed = w->continueTransfer();
        EXPECT_EQ(closed, !c.asked);
        if (c.asked) {
            ASSERT_EQ(boxes.titles(), QStringList{QStringLiteral("From = To")});
            EXPECT_EQ(boxes.shown()[0].defaultButton, Answer::No);
            EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(w->response(), Response::None);
            boxes.answerNext(Answer::Yes);
            ASSERT_TRUE(w->continueTransfer());
            // Canonical both: the copy then works on one file, not two.
            EXPECT_EQ(w->from(), w->to());
        } else {
            EXPECT_TRUE(boxes.shown().empty());
            EXPECT_EQ(w->to(), other);
        }
        EXPECT_EQ(w->response(), Response::Completed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}

TEST_F(Transfers, AToDirectoryThatIsMissingIsCreatedOrRefusedInTheDialog)
{
    {
        DataDictionary d(G.fileNames(), sink);
        ASSERT_TRUE(d.payer.open());
        test::addPayer(d, "Acme");
    }
    // Two missing levels, so creating the directory has to make the parent as well.
    const QString missing = root.filePath(QStringLiteral("new/deeper")) + u'/';
    const QString aFile = root.filePath(QStringLiteral("plain.txt"));
    QFile(aFile).open(QIODevice::WriteOnly);
    struct Case {
        const char* to;
        QString typed;
        bool create; // the directory-creation window makes it
        bool closes;
        QStringList messages;
        bool offered;
    };
    // In the first two rows the creation window returns the same path, and only whether the
    // directory now exists decides if the dialog closes. A path that is a plain file is refused
    // with a message, without an offer to create anything.
    const Case cases[] = {
        {"missing, created", missing, true, true, {}, true},
        {"missing, not created", missing, false, false, {}, true},
        {"a file", aFile, false, false, {"Directory not writable"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        boxes.clear();
        // The first row really creates the directory, so it is removed before each row; otherwise
        // the second would find it in place and not ask.
        QDir(root.filePath(QStringLiteral("new"))).removeRecursively();
        QPointer<GetDataTfrDirs> w = new GetDataTfrDirs;
        w->open();
        bool offered = false;
        // Stands in for the directory-creation window. The flag records that it was called, and
        // the start path must be the typed one in full.
        w->createDirectory = [&](const QString& start) {
            offered = true;
            EXPECT_EQ(start, missing);
            // CreateNewDir answers the start path when the user gives up.
            if (c.create) {
                EXPECT_TRUE(QDir().mkpath(start));
            }
            return start; // what CreateNewDir answers when the user gives up too
        };
        w->toEntry()->setText(c.typed);
        EXPECT_EQ(w->continueTransfer(), c.closes);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(boxes.titles(), c.messages);
        if (c.closes) {
            EXPECT_EQ(w->to(), missing);
        } else {
            EXPECT_EQ(w->response(), Response::None);
        }
        // A dialog that refused is still open and would not go away by itself. One that closed is
        // at most waiting for its deferred delete, which Qt discards when the object is destroyed
        // here.
        delete w.data();
    }
}

TEST_F(Transfers, TheChooserStartsInTheDirectoryShownAndNothingMovesTheCurrentDirectory)
{
    // Kept for the last check: choosing a directory must not change the process's working
    // directory, on which relative paths depend.
    const QString cwd = QDir::currentPath();
    const QString other = dir(QStringLiteral("other"));
    GetDataTfrDirs w;
    w.open();
    QStringList starts;
    // Replaces the directory chooser. It answers without a trailing separator, and the entry is
    // expected to show the path with one.
    w.chooseDirectory = [&](const QString& start) {
        starts << start;
        return other.left(other.size() - 1); // without its separator
    };
    w.chooseFrom();
    // An empty answer stands for a chooser closed without a choice; the To entry must then keep
    // what it showed.
    w.chooseDirectory = [&](const QString& start) {
        starts << start;
        return QString(); // nothing chosen
    };
    w.chooseTo();
    EXPECT_EQ(starts, (QStringList{QDir::toNativeSeparators(G.DataPath),
                                   QDir::toNativeSeparators(G.DataPath)}));
    EXPECT_EQ(w.fromEntry()->text(), QDir::toNativeSeparators(other));
    EXPECT_EQ(w.toEntry()->text(), QDir::toNativeSeparators(G.DataPath));
    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST_F(Transfers, TheCopyNeedsAnOperatorAFromPayerFileWithDataAndItsRecipientFile)
{
    // Goes through the conditions in the order they are met: operator, payer file, recipient file.
    // The first stops the start, the second keeps the dialog open, and the third ends the
    // procedure after the dialog has closed.
    const QString from = dir(QStringLiteral("from"));
    const QString to = dir(QStringLiteral("to"));
    G.User = 0;
    EXPECT_EQ(TransferWinData::start(sink, nullptr), nullptr);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Operator Required")});

    G.User = 1;
    boxes.clear();
    QPointer<TransferWinData> procedure = TransferWinData::start(sink, nullptr);
    ASSERT_TRUE(procedure);
    procedure->dialog()->fromEntry()->setText(from);
    procedure->dialog()->toEntry()->setText(to);
    EXPECT_FALSE(procedure->dialog()->continueTransfer());
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("No Data Available")});

    {
        DataDictionary d(namesOf(from), sink);
        ASSERT_TRUE(d.payer.open());
        test::addPayer(d, "Acme");
    }
    // Removed after the dictionary has closed. The listing taken next is the state that the failed
    // start must leave, so the missing file may not be created on the way.
    QFile::remove(FileNames::recipientFile(from));
    const QStringList before = filesIn(from);
    // The dialog itself accepts, since it looks only for payer data; the recipient file is opened
    // afterwards, and its absence is reported through the sink and not in a message box.
    ASSERT_TRUE(procedure->dialog()->continueTransfer());
    // The copy ends before tagging, with the open error naming the file, and creates nothing.
    ASSERT_EQ(sink.ids(), std::vector<int>{Msg::OpenError});
    EXPECT_TRUE(sink.shown()[0].args.errorText.contains(
        QDir::toNativeSeparators(FileNames::recipientFile(from))));
    EXPECT_EQ(procedure->tagging(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(procedure.isNull());
    EXPECT_EQ(filesIn(from), before);
    EXPECT_TRUE(filesIn(to).isEmpty());
}

TEST_F(Transfers, FromEqualsToAnsweredYesDuplicatesExactlyTheTaggedPayers)
{
    // Copies within one directory, where source and target are the same files. The copies must not
    // be taken up as payers to copy, and the originals must not change.
    G.User = 1;
    std::int32_t alpha = 0, beta = 0, gamma = 0;
    {
        DataDictionary d(G.fileNames(), sink);
        ASSERT_TRUE(d.payer.open());
        // Gives each payer and recipient values that differ, such as interest 1.00 and 1.01 or
        // serials 70 and 71, so that a field lost or swapped between recipients shows in the
        // comparison.
        const auto add = [&d](const char* name, int recipients) {
            d.payer.primeRecord();
            d.payer.rec().SUMNAME = QString::fromLatin1(name);
            d.payer.rec().MEMO = QStringLiteral("memo of ") + QString::fromLatin1(name);
            d.payer.rec().UNCLAIMEDTAX = cents(1234);
            d.payer.rec().NUMBERONFILE = recipients;
            d.payer.rec().NUMBERSLIPST5 = recipients;
            d.payer.rec().NUMBERSLIPSR3 = recipients;
            EXPECT_TRUE(d.payer.insert());
            const auto id = d.payer.rec().AUTOINC;
            for (int i = 0; i < recipients; ++i) {
                d.recipient.primeRecord();
                d.recipient.rec().PAYERAUTOINC = id;
                d.recipient.rec().NAME_01 = QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i);
                d.recipient.rec().PRINT_T5 = d.recipient.rec().PRINT_R3 = 1;
                d.recipient.rec().CDNINTEREST = cents(100 + i);
                d.recipient.rec().SERIAL_R3_LASER = static_cast<std::uint32_t>(70 + i);
                d.recipient.rec().SERIAL_R3_MFILE = static_cast<std::uint32_t>(80 + i);
                EXPECT_TRUE(d.recipient.insert());
            }
            return id;
        };
        // Inserted against the alphabet: Gamma gets 1, Beta 2 and Alpha 3. File order and name
        // order therefore differ, and the order of the copies tells which one was used.
        gamma = add("Gamma", 0);
        beta = add("Beta", 1);
        alpha = add("Alpha", 2);
    }
    G.SelectedPayer = beta;
    const auto before = carried(G.DataPath);

    QPointer<TransferWinData> procedure = TransferWinData::start(sink, nullptr);
    ASSERT_TRUE(procedure);
    // The added dot is another spelling of the same directory, so this also goes through the
    // comparison of real paths.
    procedure->dialog()->toEntry()->setText(G.DataPath + QStringLiteral("."));
    boxes.answerNext(Answer::Yes);
    ASSERT_TRUE(procedure->dialog()->continueTransfer());
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("From = To")});
    QPointer<TagPayers> tagging = procedure->tagging();
    ASSERT_TRUE(tagging);
    // Copying from the data directory, the selected payer starts tagged.
    EXPECT_TRUE(tagging->isTagged(beta));
    // Takes the preselected payer out and tags the other two, Gamma first. The copies still come
    // as Alpha then Gamma, so the order of tagging plays no part.
    tagging->store().untagRecord(JobTransferData, beta);
    tagging->store().tagRecord(JobTransferData, gamma, QString::number(gamma));
    tagging->store().tagRecord(JobTransferData, alpha, QString::number(alpha));
    ASSERT_TRUE(tagging->continueJob());
    ASSERT_TRUE(procedure->job());
    const auto outcome = test::waitForPart(procedure->job()->runner());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, JobStatus::Completed);

    const auto after = carried(G.DataPath);
    ASSERT_EQ(after.size(), 5u);
    // The originals keep their places 0 to 2, and the two copies follow them with ids 4 and 5.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].payer.SUMNAME, before[i].payer.SUMNAME);
        EXPECT_EQ(after[i].recipients.size(), before[i].recipients.size());
    }
    // The copies come in the order of the summary names, with new ids and the same contents.
    const Carried* originals[] = {&before[2], &before[0]}; // Alpha, Gamma
    // The comparison goes through the field tables of the layouts, so a field added to them later
    // is covered without a change here. Only the ids are left out: the payer's own, the
    // recipient's own and the recipient's link to its payer.
    const TableInfo& payerFields = Payer::layout().info();
    const TableInfo& recipientFields = Recipient::layout().info();
    for (size_t k = 0; k < 2; ++k) {
        const Carried& copyOf = after[3 + k];
        const Carried& original = *originals[k];
        SCOPED_TRACE(original.payer.SUMNAME.toStdString());
        EXPECT_EQ(copyOf.payer.AUTOINC, static_cast<std::int32_t>(4 + k));
        for (int f = 0; f < static_cast<int>(payerFields.fields.size()); ++f) {
            if (payerFields.fields[f].name == "AUTOINC")
                continue;
            EXPECT_EQ(Payer::layout().get(copyOf.payer, f), Payer::layout().get(original.payer, f))
                << payerFields.fields[f].name;
        }
        ASSERT_EQ(copyOf.recipients.size(), original.recipients.size());
        for (size_t r = 0; r < original.recipients.size(); ++r) {
            EXPECT_EQ(copyOf.recipients[r].PAYERAUTOINC, copyOf.payer.AUTOINC);
            for (int f = 0; f < static_cast<int>(recipientFields.fields.size()); ++f) {
                const std::string& name = recipientFields.fields[f].name;
                if (name == "AUTOINC" || name == "PAYERAUTOINC")
                    continue;
                EXPECT_EQ(Recipient::layout().get(copyOf.recipients[r], f),
                          Recipient::layout().get(original.recipients[r], f))
                    << name;
            }
        }
    }
    // The copy leaves the globals alone: data directory, payer file and selected payer are the
    // same as before it ran.
    EXPECT_EQ(G.DataPath, dir(QStringLiteral("data")));
    EXPECT_EQ(G.FileParent, FileNames::payerFile(G.DataPath));
    EXPECT_EQ(G.SelectedPayer, beta);
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(sink.shown().empty());
}

TEST_F(Transfers, WhileACopyRunsAPayerListOpenedElsewhereShowsTheDataDirectorysPayers)
{
    // Three directories with different payers, so a list shows by its names which directory it
    // reads: one in the data directory, two in From, none in To.
    G.User = 1;
    const QString from = dir(QStringLiteral("from"));
    const QString to = dir(QStringLiteral("to"));
    const QString cwd = QDir::currentPath();
    {
        DataDictionary here(G.fileNames(), sink);
        ASSERT_TRUE(here.payer.open());
        test::addPayer(here, "Here");
        DataDictionary there(namesOf(from), sink);
        ASSERT_TRUE(there.payer.open());
        test::addPayer(there, "There 1");
        test::addPayer(there, "There 2");
        // Opening creates the empty To payer file, which has to exist before it can be locked
        // below.
        DataDictionary target(namesOf(to), sink);
        ASSERT_TRUE(target.payer.open());
    }
    QPointer<TransferWinData> procedure = TransferWinData::start(sink, nullptr);
    ASSERT_TRUE(procedure);
    procedure->dialog()->fromEntry()->setText(from);
    procedure->dialog()->toEntry()->setText(to);
    ASSERT_TRUE(procedure->dialog()->continueTransfer());
    QPointer<TagPayers> tagging = procedure->tagging();
    ASSERT_TRUE(tagging);
    EXPECT_EQ(listedNames(*tagging), (std::vector<QString>{"There 1", "There 2"}));
    tagging->tagAll();

    // Another program writes to the To file: the copy waits for it, and is running meanwhile.
    sqlite3* other = nullptr;
    // A plain connection outside the program's own. BEGIN IMMEDIATE takes SQLite's write lock at
    // once: others can still read the file, but a writer has to wait, which holds the copy in
    // place as long as the test needs.
    ASSERT_EQ(sqlite3_open(FileNames::payerFile(to).toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(tagging->continueJob());
    ASSERT_TRUE(procedure->job());
    EXPECT_TRUE(procedure->job()->runner().isRunning());

    // A second payer list, for another job, opened on the global names while the copy is waiting.
    // It must show "Here", which it would not if the copy had pointed the globals at its own
    // directories.
    TagPayers* labels = TagPayers::create(JobPayerLabels, false, G.fileNames(), sink);
    ASSERT_NE(labels, nullptr);
    // Keeps the window alive after cancelJob(), so that the delete below is the only one.
    labels->setAttribute(Qt::WA_DeleteOnClose, false);
    labels->open();
    EXPECT_EQ(listedNames(*labels), std::vector<QString>{"Here"});
    EXPECT_TRUE(carried(to).empty()); // the copy has not written its first payer yet
    EXPECT_EQ(G.FileParent, FileNames::payerFile(G.DataPath));
    EXPECT_EQ(G.FileChild, FileNames::recipientFile(G.DataPath));
    EXPECT_EQ(QDir::currentPath(), cwd);
    labels->cancelJob();
    delete labels;

    // Nothing was written under the lock; ending the transaction only releases it, and the waiting
    // copy goes on to completion.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const auto outcome = test::waitForPart(procedure->job()->runner());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, JobStatus::Completed);
    const auto copied = carried(to);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].payer.SUMNAME, QStringLiteral("There 1"));
    EXPECT_EQ(carried(G.DataPath).size(), 1u);
    EXPECT_EQ(carried(from).size(), 2u);
}

TEST_F(Transfers, TheT4PSTransferReadsItsDirectoryFromTheSettingsAndRunsAsAJob)
{
    // Checks first how the directory is found, then that a whole run from that setting works and
    // closes its window.
    const QString source = dir(QStringLiteral("t4ps"));
    {
        T4PSFiles files(FileNames::t4psPayerFile(source), FileNames::t4psEmployeeFile(source));
        PayerT4PS p;
        p.SLIPNAME_01 = QStringLiteral("ACME LTD");
        files.add(p);
    }
    struct Case {
        const char* setting;
        QString value;
        QString directory;
    };
    // The order matters: the unset case has to come before the other one writes the setting. That
    // value then stays in the ini file and is what start() uses after the loop. The snapshot adds
    // the separator that the setting lacks.
    const Case cases[] = {
        {"not set: the working directory", QString(), work.path() + u'/'},
        {"set, without its separator", source.left(source.size() - 1), source},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        if (!c.value.isEmpty()) {
            ASSERT_TRUE(
                writeSetting(G.iniPath(), Ini::Initialization, Ini::DataPathQBY08, c.value, sink));
        }
        const T4PSSnapshot s = TransferT4PSData::snapshot();
        EXPECT_EQ(s.names.fileParentT4PS, FileNames::t4psPayerFile(c.directory));
        EXPECT_EQ(s.names.fileChildT4PS, FileNames::t4psEmployeeFile(c.directory));
        EXPECT_EQ(s.names.fileParent, G.FileParent);
    }
    // The job and its window are both held by QPointer, because a successful run removes them
    // without being asked.
    QPointer<TransferJob> job = TransferT4PSData::start(sink, nullptr);
    ASSERT_TRUE(job);
    QPointer<ProcessWindow> window = job->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Processing Records"));
    EXPECT_EQ(window->objectName(), QStringLiteral("TransferT4PSData"));
    const auto outcome = test::waitForPart(job->runner());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, JobStatus::Completed);
    EXPECT_TRUE(job.isNull());
    EXPECT_TRUE(window.isNull()); // nothing to report: it closed by itself
    const auto after = carried(G.DataPath);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].payer.SUMNAME, QStringLiteral("ACME LTD"));
    EXPECT_EQ(IniFile(G.iniPath()).read(Ini::Initialization, Ini::DataPathQBY08),
              source.left(source.size() - 1)); // only read
}

TEST_F(Transfers, AT4PSTransferThatFailsLeavesItsWindowSayingSoWithItsMessage)
{
    // Another program's file under the T4PS payer file's name.
    QFile junk(FileNames::t4psPayerFile(work.path() + u'/'));
    // No directory is set in the settings, so the transfer looks in the working directory and
    // finds this file there. 4096 bytes of one letter have a database page's size but not SQLite's
    // header, so opening it as a database fails.
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    QPointer<TransferJob> job = TransferT4PSData::start(sink, nullptr);
    ASSERT_TRUE(job);
    QPointer<ProcessWindow> window = job->window();
    const auto outcome = test::waitForPart(job->runner());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->status, JobStatus::Failed);
    ASSERT_FALSE(sink.shown().empty()) << "the error was shown as it happened";
    // The outcome's message is built again from the last message shown, with the same arguments,
    // so the text on the window and the text of the error can't drift apart.
    EXPECT_EQ(outcome->message,
              catalogueMessage(sink.shown().back().id, Language::English, sink.shown().back().args)
                  .lines());
    ASSERT_FALSE(window.isNull()) << "a failed job's window stays";
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("PROGRESS_PCTTEXT"))->text(),
              QStringLiteral("Stopped on an error"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("PROGRESS_RESULTS"))->text(),
              outcome->message);
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("PROGRESS_CLOSE"))->isVisible());
    EXPECT_TRUE(carried(G.DataPath).empty());
    // A window that stays after a failure waits for the user to close it, so the test has to
    // delete it.
    delete window;
}

} // namespace
} // namespace qb
