// The imports of outside firms' files on the supplied lookup file: each format's columns, the
// shared fix-ups in their order, the counters, rejected lines and the end report.
#include "core/data/DataDictionary.h"
#include "platform/flat/TextLines.h"
#include "records/imports/BrannockImport.h"
#include "records/imports/ImportRecipients.h"
#include "records/imports/MorvaneImport.h"
#include "records/imports/QuintrelImport.h"
#include "records/imports/TallowayCorpImport.h"
#include "records/imports/TallowayPersonImport.h"
#include "records/imports/ZedraImport.h"
#include "records/payers/PayerChanges.h"
#include "support/DataFixture.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace qb {
namespace {

// Builds a path below QB_SHARE_DIR, the build-time folder of supplied files. The tests open the
// lookup file English.TPS there in place, whereas import files have to lie in the temporary
// folder.
QString supplied(const char* name)
{
    return QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QString::fromLatin1(name));
}

// Builds a path below QB_TEST_DATA_DIR, where the sample import files are kept. Tests copy a
// sample into `work` before running, because the import looks for its file under the format's own
// name in that folder.
QString testData(const char* name)
{
    return QDir(QStringLiteral(QB_TEST_DATA_DIR)).filePath(QString::fromLatin1(name));
}

// Expected texts in the tables are plain char literals, some with accented letters that take two
// bytes each in UTF-8. Decoding them here gives a QString that can be compared with a stored field
// character by character.
QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

// A line of fixed columns: each text left-aligned in its width.
QByteArray columns(std::initializer_list<std::pair<const char*, int>> fields)
{
    // leftJustified pads with blanks and, with its last argument true, also cuts a text that is
    // too long. A cut would move no later column but would quietly change the test's input, so the
    // expectation reports it first. For example {"ON", 6} becomes "ON" and four blanks.
    QByteArray line;
    for (const auto& [text, width] : fields) {
        QByteArray t(text);
        EXPECT_LE(t.size(), width) << text;
        line += t.leftJustified(width, ' ', true);
    }
    return line;
}

// A Brannock line is 160 bytes: the SIN starts at offset 136, after a blank column of 12, and the
// interest fills the last 13 bytes from offset 147. The defaults make a line that imports without
// any note and earns a slip, so a test spells out just the column it is about.
QByteArray brannock(const char* surname, const char* prov = "ON", const char* pcode = "",
                    const char* sin = "", const char* interest = "10.00", const char* given = "ANN")
{
    return columns({{"ID0001", 6},
                    {surname, 30},
                    {given, 20},
                    {"1 MAIN ST", 30},
                    {"TOWN", 26},
                    {prov, 2},
                    {pcode, 10},
                    {"", 12},
                    {sin, 11},
                    {interest, 13}});
}

// A Quintrel line is 229 bytes and ends with two amounts, interest and foreign, each 13 wide.
// Their defaults differ, 1.00 and 2.00, so that reading the wrong one gives a visibly wrong value.
// Which of the two is taken depends on the payer's currency.
QByteArray quintrel(const char* type, const char* name1, const char* name2 = "",
                    const char* prov = "ON", const char* sin = "", const char* interest = "1.00",
                    const char* foreign = "2.00")
{
    return columns({{"QQ123456", 8},
                    {sin, 13},
                    {type, 5},
                    {name1, 45},
                    {name2, 30},
                    {"", 30},
                    {"", 30},
                    {"TOWN", 26},
                    {prov, 6},
                    {"", 10},
                    {interest, 13},
                    {foreign, 13}});
}

// A Morvane line is 222 bytes. The given name and the initial share one column of 40, and the SIN
// comes last, after the royalty, unlike in the other fixed formats here that have a SIN. The
// surname is fixed to DOE, which the expected NAME_01 values rely on.
QByteArray morvane(const char* given, const char* addr1, const char* addr2, const char* sin = "",
                   const char* royalty = "5.00")
{
    return columns({{"DOE", 30},
                    {given, 40},
                    {addr1, 30},
                    {addr2, 30},
                    {"TOWN", 26},
                    {"ON", 2},
                    {"", 10},
                    {"", 30},
                    {royalty, 13},
                    {sin, 11}});
}

// Each test gets its own temporary folder, which holds the data files as well as the file to
// import. An import opens the data by file name from a snapshot, and the helpers then read the
// result back through new dictionaries, so assertions see what reached the disk and not what some
// record buffer still holds. `payer` steers both sides: it is the import's target and the record
// that storedPayer() reads.
class Imports : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // payer file that did not open. The payer added here is the default target; tests that compare
    // exact counters over several rounds replace it with a new one each time.
    void SetUp() override
    {
        test::resetGlobals(work);
        auto d = dictionary();
        ASSERT_TRUE(d->payer.open());
        payer = test::addPayer(*d, "PAYER");
    }

    // The working folder and the data folder are the same directory here. Every call opens the
    // files anew and hands the dictionary to the caller, but all of them report to the one `sink`,
    // so a message raised by a helper would be counted together with those of the import.
    std::unique_ptr<DataDictionary> dictionary()
    {
        return std::make_unique<DataDictionary>(
            FileNames::of(work.path(), work.path(), supplied("English.TPS")), sink);
    }
    // The target becomes a new payer in another currency.
    void payerInCurrency(const char* code)
    {
        // The ASSERT macros leave just this helper, not the test that called it: after a failure
        // `payer` still names the previous payer and the caller goes on with that one.
        auto d = dictionary();
        ASSERT_TRUE(d->payer.open());
        d->payer.primeRecord();
        d->payer.rec().SUMNAME = QStringLiteral("FOREIGN");
        d->payer.rec().CURRENCY_CODE = QString::fromLatin1(code);
        ASSERT_TRUE(d->payer.insert());
        // The key is read back from the record after the insert. From here on run() and
        // storedPayer() use the new payer, whose counters hold nothing from earlier rounds, while
        // the payer of SetUp stays on file.
        payer = d->payer.rec().AUTOINC;
    }
    // WriteOnly empties an existing file first, so a test can write the same format's file again
    // in each round. There is no Text flag, so line ends, Ctrl-Z and byte-order marks reach the
    // disk exactly as given. The QFile closes when the helper returns, which flushes the bytes
    // before the import opens the file.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(work.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The name comes from the format itself, so the file lies where that format will look for it.
    // Tests that need another source, a sample copied in or no file at all, call runFile()
    // directly.
    JobOutcome run(const ImportFormat& format, const QByteArray& bytes,
                   const std::function<bool()>& cancelled = {})
    {
        write(format.fileName(), bytes);
        return runFile(format, cancelled);
    }
    // Imports whatever file is already in the folder. The snapshot is built at the moment of the
    // call, so a test changes the target simply by assigning `payer` before it.
    JobOutcome runFile(const ImportFormat& format, const std::function<bool()>& cancelled = {})
    {
        ImportSnapshot s{FileNames::of(work.path(), work.path(), supplied("English.TPS")), payer,
                         Language::English};
        return ImportRecipients(format, s).run(sink, cancelled);
    }
    // Returns the recipients of every payer, in the order of their automatic numbers, so back() is
    // the one added last. Tests that use more than one payer and want exact counts must filter on
    // PAYERAUTOINC. Setting the key comes before the loop because next() walks on from there.
    std::vector<Recipient> stored()
    {
        auto d = dictionary();
        EXPECT_TRUE(d->recipient.open());
        std::vector<Recipient> out;
        d->recipient.set(Recipient::KeyAutoInc);
        while (d->recipient.next())
            out.push_back(d->recipient.rec());
        return out;
    }
    // Reads the payer from disk again, so counters changed by the import are seen. A payer that is
    // not on file comes back as a default Payer{}, which lets callers compare fields directly
    // without handling an empty optional.
    Payer storedPayer()
    {
        auto d = dictionary();
        EXPECT_TRUE(d->payer.open());
        return d->payer.get(payer).value_or(Payer{});
    }
    // Counts the boxes shown since the sink was last cleared, by their title. A test that loops
    // over cases must clear the sink in each round, as only() does, or earlier boxes are counted
    // again.
    int sinMessages() const
    {
        return static_cast<int>(sink.ownTitles().count(QStringLiteral("SIN and GST validation")));
    }
    // Imports a file of one line and returns the recipient it made. The sink is cleared first, so
    // sinMessages() afterwards speaks for this line alone. It fits lines that are expected to be
    // accepted; a test of rejected lines or of the report needs run() and its JobOutcome.
    Recipient only(const ImportFormat& format, const QByteArray& line)
    {
        sink.clear();
        auto d = dictionary();
        EXPECT_TRUE(d->recipient.open());
        // The count is taken before the import because recipients of earlier cases stay on file.
        // Exactly one more is expected afterwards, and if that fails the import's report is
        // printed, which tells why the line was refused.
        const auto before = d->recipient.records();
        const JobOutcome o = run(format, line + "\r\n");
        EXPECT_EQ(o.status, JobStatus::Completed) << o.message.toStdString();
        const auto all = stored();
        EXPECT_EQ(static_cast<std::int64_t>(all.size()), before + 1)
            << o.results.join(u'\n').toStdString();
        // The size check above does not stop the helper, and back() on an empty vector is
        // undefined, so an empty file gives a default Recipient and the caller's comparisons fail
        // normally.
        return all.empty() ? Recipient{} : all.back();
    }

    QTemporaryDir work;
    test::RecordingSink sink;
    // Key of the payer that the next import is aimed at. Zero stands for no payer selected until
    // SetUp has added one.
    std::int32_t payer = 0;
};

// The sample files fill most columns from edge to edge, with a different character at each end. A
// column read one place too early or too late therefore loses an end character or picks up a
// neighbour's, and the comparison fails.
TEST_F(Imports, EveryColumnOfEachFixedFormatLandsInItsField)
{
    struct Case {
        const char* file;
        const ImportFormat* format;
        std::function<void(const Recipient&)> check;
    };
    // Within this test these objects hide the line builders brannock(), quintrel() and morvane(),
    // which it does not need because its lines come from sample files. Tests that use both give
    // the format objects a trailing underscore.
    static const BrannockImport brannock;
    static const QuintrelImport quintrel;
    static const ZedraImport zedra;
    static const MorvaneImport morvane;
    static const TallowayPersonImport person;
    static const TallowayCorpImport corp;
    // Makes the text of a full column: dots("S", 30, "s") is an S, 28 dots and an s, 30 characters
    // in all. The width must be at least 2 for the two end letters.
    const auto dots = [](const char* a, int width, const char* b) {
        return QString::fromLatin1(a) + QString(width - 2, u'.') + QString::fromLatin1(b);
    };
    const Case cases[] = {
        {"Brannock.prn", &brannock,
         [&](const Recipient& r) {
             EXPECT_EQ(r.USER_ID, u"U1234u");
             EXPECT_EQ(r.SURNAME_1, dots("S", 30, "s"));
             EXPECT_EQ(r.GIVEN_1, dots("G", 20, "g"));
             // The joined name is cut to 45 characters. Surname 30, ", " 2 and given name 20 make
             // 52, so the last 7 are lost and the name ends in G and 12 dots, while GIVEN_1 above
             // keeps all 20.
             EXPECT_EQ(r.NAME_01, (dots("S", 30, "s") + ", " + dots("G", 20, "g")).left(45));
             EXPECT_EQ(r.ADDR_01, dots("A", 30, "a"));
             EXPECT_EQ(r.CITY, dots("C", 26, "c"));
             EXPECT_EQ(r.PROV, u"ON");
             // All ten places of the postal column are expected, down to the Z in the tenth. The
             // text does not have the Canadian form, so no blank is put into it.
             EXPECT_EQ(r.PCODE, u"K1A-0B1--Z");
             EXPECT_EQ(r.SIN_1, 130692544);
             EXPECT_EQ(r.CDNINTEREST, Money::fromCents(123450));
         }},
        {"Quintrel.prn", &quintrel,
         [&](const Recipient& r) {
             EXPECT_EQ(r.USER_ID, u"Q12345");
             EXPECT_EQ(r.SIN_1, 123456782);
             EXPECT_EQ(r.RCPTTYPE, u"2");
             EXPECT_EQ(r.SURNAME_1, u"Surname");
             // Five letters and 15 dots make 20 characters, the width of a given name. The name
             // column is 45 wide and holds both parts, so this shows the split and the full length
             // of the second part together.
             EXPECT_EQ(r.GIVEN_1, QStringLiteral("Given") + QString(15, u'.'));
             EXPECT_EQ(r.SURNAME_2, dots("M", 30, "m"));
             // The second name has no comma, so the whole of it is taken as the surname and
             // NAME_02 is equal to it, with nothing joined on.
             EXPECT_EQ(r.NAME_02, dots("M", 30, "m"));
             EXPECT_EQ(r.ADDR_01, dots("A", 30, "a"));
             EXPECT_EQ(r.ADDR_02, dots("B", 30, "b"));
             EXPECT_EQ(r.CITY, dots("C", 26, "c"));
             EXPECT_EQ(r.PROV, u"QC");
             EXPECT_EQ(r.PCODE, u"H2X1Y4...Z");
             EXPECT_EQ(r.CDNINTEREST, Money::fromCents(123450));
             // With this payer the interest column counts, so the foreign amount must stay at zero
             // rather than be stored beside it.
             EXPECT_EQ(r.FOREIGNGROSS, Money());
         }},
        {"ZedraInput.prn", &zedra,
         [&](const Recipient& r) {
             EXPECT_EQ(r.SURNAME_1, dots("S", 30, "s"));
             EXPECT_EQ(r.GIVEN_1, dots("G", 20, "g"));
             EXPECT_EQ(r.ADDR_01, dots("A", 30, "a"));
             EXPECT_EQ(r.CITY, dots("C", 26, "c"));
             EXPECT_EQ(r.PROV, u"NS");
             EXPECT_EQ(r.PCODE, u"B3H 1A1..Z");
             // The one amount of a Zedra line goes to FOREIGNGROSS, not to an interest field. The
             // layout has no SIN column either, hence the 0 expected next.
             EXPECT_EQ(r.FOREIGNGROSS, Money::fromCents(7750));
             EXPECT_EQ(r.SIN_1, 0);
         }},
        {"Morvane.prn", &morvane,
         [&](const Recipient& r) {
             EXPECT_EQ(r.SURNAME_1, dots("S", 30, "s"));
             EXPECT_EQ(r.GIVEN_1, u"GIVEN");
             EXPECT_EQ(r.INITIAL_1, u"I");
             EXPECT_EQ(r.ADDR_01, dots("A", 30, "a"));
             EXPECT_EQ(r.ADDR_02, dots("B", 30, "b"));
             EXPECT_EQ(r.CITY, dots("C", 26, "c"));
             EXPECT_EQ(r.PROV, u"MB");
             EXPECT_EQ(r.PCODE, u"R3C4T3...Z");
             EXPECT_EQ(r.CDNROYALTY, Money::fromCents(5550));
             EXPECT_EQ(r.SIN_1, 193456787);
         }},
        {"TallowayPerson.csv", &person,
         [&](const Recipient& r) {
             EXPECT_EQ(r.SURNAME_1, dots("S", 30, "s"));
             EXPECT_EQ(r.GIVEN_1, dots("G", 20, "g"));
             EXPECT_EQ(r.INITIAL_1, u"I");
             EXPECT_EQ(r.SIN_1, 130692544);
             EXPECT_EQ(r.SURNAME_2, dots("T", 30, "t"));
             EXPECT_EQ(r.GIVEN_2, dots("H", 20, "h"));
             EXPECT_EQ(r.INITIAL_2, u"J");
             EXPECT_EQ(r.SIN_2, 123456782);
             EXPECT_EQ(r.NAME_01, (dots("S", 30, "s") + ", " + dots("G", 20, "g")).left(45));
             EXPECT_EQ(r.NAME_02, (dots("T", 30, "t") + ", " + dots("H", 20, "h")).left(45));
             EXPECT_EQ(r.RCPTTYPE, u"2");
             EXPECT_EQ(r.ADDR_01, dots("A", 30, "a"));
             EXPECT_EQ(r.ADDR_02, dots("B", 30, "b"));
             EXPECT_EQ(r.CITY, dots("C", 26, "c"));
             EXPECT_EQ(r.PROV, u"AB");
             EXPECT_EQ(r.PCODE, u"T2P1J9....");
             // The four amounts differ from each other, so two swapped columns cannot pass
             // unnoticed.
             EXPECT_EQ(r.CDNINTEREST, Money::fromCents(1310));
             EXPECT_EQ(r.CAPGAINS, Money::fromCents(1820));
             EXPECT_EQ(r.CDNOTHERINC, Money::fromCents(1430));
             EXPECT_EQ(r.ANNUITIES, Money::fromCents(1940));
         }},
        {"TallowayCorp.csv", &corp,
         [&](const Recipient& r) {
             EXPECT_EQ(r.NAME_01, dots("N", 45, "n"));
             EXPECT_EQ(r.NAME_02, dots("M", 45, "m"));
             // A corporation's name is stored whole in NAME_01, at the full width of 45, and is
             // not split, so the surname stays empty and the type is 3.
             EXPECT_EQ(r.SURNAME_1, u"");
             EXPECT_EQ(r.RCPTTYPE, u"3");
             EXPECT_EQ(r.SIN_1, 193456787);
             EXPECT_EQ(r.SIN_2, 0);
             EXPECT_EQ(r.ADDR_01, dots("A", 30, "a"));
             EXPECT_EQ(r.ADDR_02, dots("B", 30, "b"));
             EXPECT_EQ(r.CITY, dots("C", 26, "c"));
             EXPECT_EQ(r.PROV, u"SK");
             EXPECT_EQ(r.PCODE, u"S4P3Y2....");
             EXPECT_EQ(r.CDNINTEREST, Money::fromCents(1310));
             EXPECT_EQ(r.CAPGAINS, Money::fromCents(1820));
             EXPECT_EQ(r.CDNOTHERINC, Money::fromCents(1430));
             EXPECT_EQ(r.ANNUITIES, Money::fromCents(1940));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        sink.clear();
        // QFile::copy does not overwrite, so a file left under that name would make the copy fail.
        // The result of the removal is not looked at, since normally there is nothing to remove.
        QFile::remove(work.filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(QFile::copy(testData(c.file), work.filePath(QString::fromLatin1(c.file))));
        const auto before = stored().size();
        const JobOutcome o = runFile(*c.format);
        EXPECT_EQ(o.status, JobStatus::Completed);
        // The first line of the report gives the count, and its wording stays plural even for one
        // recipient. value(0) yields an empty string for an empty list, so a missing report fails
        // the comparison instead of indexing out of range.
        EXPECT_EQ(o.results.value(0), u"1 recipients imported.")
            << o.results.join(u'\n').toStdString();
        const auto all = stored();
        // Has to be fatal: the lines below read back() as the recipient of this case, which is
        // true only if exactly one was added. Earlier cases stay on file under the same payer.
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.back().PAYERAUTOINC, payer);
        EXPECT_EQ(all.back().PRINT_T5, 1);
        EXPECT_EQ(sinMessages(), 0);
        c.check(all.back());
    }
}

// Types 1 and 2 split a name at its comma and take the first word after it as the given name, so
// "SMITH,   JOHN PAUL" gives JOHN. Without a comma, or with one at the very start, the whole text
// becomes the surname. Types 3 and 5 leave the name whole even with a comma in it. An unknown or
// blank type is stored as 1 and the line is still imported, with a note in the report.
TEST_F(Imports, QuintrelNamesFollowTheRecipientType)
{
    struct Case {
        const char* type;
        const char* name1;
        const char* name2;
        const char *rcptType, *surname1, *given1, *name01, *surname2, *given2, *name02;
        bool noted;
    } cases[] = {
        {"1", "SMITH, JOHN", "", "1", "SMITH", "JOHN", "SMITH, JOHN", "", "", "", false},
        {"1", "SMITH,   JOHN PAUL", "", "1", "SMITH", "JOHN", "SMITH, JOHN", "", "", "", false},
        {"1", "SMITH JOHN", "", "1", "SMITH JOHN", "", "SMITH JOHN", "", "", "", false},
        {"1", ",SMITH", "", "1", ",SMITH", "", ",SMITH", "", "", "", false},
        {"2", "SMITH, JOHN", "DOE, JANE", "2", "SMITH", "JOHN", "SMITH, JOHN", "DOE", "JANE",
         "DOE, JANE", false},
        {"3", "ACME, LTD", "BRANCH, EAST", "3", "", "", "ACME, LTD", "", "", "BRANCH, EAST", false},
        {"5", "TRUST, ONE", "", "5", "", "", "TRUST, ONE", "", "", "", false},
        {"7", "SMITH, JOHN", "", "1", "SMITH", "JOHN", "SMITH, JOHN", "", "", "", true},
        {" ", "SMITH, JOHN", "", "1", "SMITH", "JOHN", "SMITH, JOHN", "", "", "", true},
    };
    const QuintrelImport format;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.name1);
        // The steps of only() are written out here because the report is needed as well as the
        // recipient.
        write(format.fileName(), quintrel(c.type, c.name1, c.name2) + "\r\n");
        const auto before = stored().size();
        const JobOutcome o = runFile(format);
        const Recipient r = stored().back();
        ASSERT_EQ(stored().size(), before + 1);
        EXPECT_EQ(r.RCPTTYPE, utf8(c.rcptType));
        EXPECT_EQ(r.SURNAME_1, utf8(c.surname1));
        EXPECT_EQ(r.GIVEN_1, utf8(c.given1));
        EXPECT_EQ(r.NAME_01, utf8(c.name01));
        EXPECT_EQ(r.SURNAME_2, utf8(c.surname2));
        EXPECT_EQ(r.GIVEN_2, utf8(c.given2));
        EXPECT_EQ(r.NAME_02, utf8(c.name02));
        // One line for the count, and a second one just for the rows whose type had to be
        // replaced.
        EXPECT_EQ(o.results.size(), c.noted ? 2 : 1) << o.results.join(u'\n').toStdString();
        if (c.noted) {
            EXPECT_TRUE(o.results.value(1).startsWith(u"line 1: recipient type"));
        }
    }
}

// Just the amount that matches the payer's currency is read. The rows with "not read" prove it:
// such text would reject the line in a column that is parsed, yet these lines come in. In the last
// row the interest of 1.00 is ignored and the foreign amount of -5.00 is stored as -500 cents,
// which earns no slip.
TEST_F(Imports, QuintrelReadsTheAmountOfThePayersCurrency)
{
    struct Case {
        const char* currency;
        const char* interest;
        const char* foreign;
        std::int64_t interestCents, foreignCents;
        int slip;
    } cases[] = {
        {"CAD", "12.34", "99.99", 1234, 0, 1},
        {"CAD", "12.34", "not read", 1234, 0, 1},
        {"USD", "not read", "56.78", 0, 5678, 1},
        {"USD", "1.00", "-5.00", 0, -500, 0},
    };
    const QuintrelImport format;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + c.interest + " " + c.foreign);
        // A new payer for each row keeps the slip counter comparable: it can be only 0 or 1 after
        // one import, the same as the recipient's own slip flag.
        payerInCurrency(c.currency);
        const Recipient r =
            only(format, quintrel("1", "A, B", "", "ON", "", c.interest, c.foreign));
        EXPECT_EQ(r.CDNINTEREST, Money::fromCents(c.interestCents));
        EXPECT_EQ(r.FOREIGNGROSS, Money::fromCents(c.foreignCents));
        EXPECT_EQ(r.PRINT_T5, c.slip);
        EXPECT_EQ(storedPayer().NUMBERSLIPST5, c.slip);
    }
}

// The given name column is split at the blank: the first word becomes the given name and the first
// letter of the next word the initial, so MARY ANN gives MARY and A. The cut to 20 characters must
// come after the split. In the last row the first word has 26 letters and is cut after T, and the
// B behind it is still found as the initial.
TEST_F(Imports, MorvaneSplitsTheGivenNameAndMovesALoneSecondAddressLineUp)
{
    struct Case {
        const char* given;
        const char* addr1;
        const char* addr2;
        const char *expGiven, *expInitial, *expAddr1, *expAddr2;
    } cases[] = {
        {"JOHN A", "1 MAIN", "APT 2", "JOHN", "A", "1 MAIN", "APT 2"},
        {"MARY ANN", "", "BOX 9", "MARY", "A", "BOX 9", ""},
        {"JOHN", "", "", "JOHN", "", "", ""},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1 MAIN", "", "ABCDEFGHIJKLMNOPQRST", "", "1 MAIN", ""},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ B", "1 MAIN", "", "ABCDEFGHIJKLMNOPQRST", "B", "1 MAIN", ""},
    };
    const MorvaneImport format;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const Recipient r = only(format, morvane(c.given, c.addr1, c.addr2));
        EXPECT_EQ(r.GIVEN_1, utf8(c.expGiven));
        EXPECT_EQ(r.INITIAL_1, utf8(c.expInitial));
        EXPECT_EQ(r.ADDR_01, utf8(c.expAddr1));
        EXPECT_EQ(r.ADDR_02, utf8(c.expAddr2));
        // An empty initial leaves a blank at the end of the pattern, as in "DOE, JOHN ", which
        // trimmed() removes to match the stored name.
        EXPECT_EQ(r.NAME_01, QStringLiteral("DOE, %1 %2").arg(c.expGiven, c.expInitial).trimmed());
    }
}

// The pattern is letter, digit, letter, digit, letter, digit. "k1a0b1" fits, so it is put in
// capitals and gets its blank. "1A1A1A" has the right length but starts with a digit, "K1A0B" is
// one character short and "SW1A1AA" one too long, so these stay as they are, like the American
// codes and the empty text.
TEST_F(Imports, PostalCodesGetTheirBlankOnlyInTheCanadianPattern)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"k1a0b1", "K1A 0B1"},  {"K1A 0B1", "K1A 0B1"},
        {"90210", "90210"},     {"90210-1234", "90210-1234"},
        {"SW1A1AA", "SW1A1AA"}, {"1A1A1A", "1A1A1A"},
        {"K1A0B", "K1A0B"},     {"", ""},
    };
    const BrannockImport format;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(only(format, brannock("DOE", "ON", c.in)).PCODE, utf8(c.out));
    }
}

// Case does not matter, and older codes are translated: PQ to QC, LB and NF to NL. A code of an
// American state sets the country to USA. Any other text, a blank one included, falls back to BC
// in Canada, and the line is imported with a note in the report.
TEST_F(Imports, ProvincesMapToTheirCodesAndCountries)
{
    const BrannockImport brannock_;
    const QuintrelImport quintrel_;
    const ZedraImport zedra_;
    const MorvaneImport morvane_;
    struct Case {
        const char* format;
        const char* in;
        const char* prov;
        const char* country;
        std::int32_t countryId;
        bool noted;
    } cases[] = {
        {"Brannock", "on", "ON", "CAN", LookupId::CAN, false},
        {"Brannock", "PQ", "QC", "CAN", LookupId::CAN, false},
        {"Brannock", "LB", "NL", "CAN", LookupId::CAN, false},
        {"Brannock", "NF", "NL", "CAN", LookupId::CAN, false},
        {"Quintrel", "PQ", "QC", "CAN", LookupId::CAN, false},
        {"Zedra", "NF", "NL", "CAN", LookupId::CAN, false},
        {"Morvane", "PQ", "QC", "CAN", LookupId::CAN, false},
        {"Brannock", "NY", "NY", "USA", LookupId::USA, false},
        {"Quintrel", "ca", "CA", "USA", LookupId::USA, false},
        {"Brannock", "ZZ", "BC", "CAN", LookupId::CAN, true},
        {"Brannock", "QQ", "BC", "CAN", LookupId::CAN, true},
        {"Brannock", "", "BC", "CAN", LookupId::CAN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.in);
        const std::string f = c.format;
        // Zedra has no line builder, and morvane() fixes the province to ON, so both layouts are
        // spelled out here. The province column is 2 wide for Brannock and Morvane and 6 for
        // Quintrel and Zedra. A format name other than the first three is treated as Morvane.
        const QByteArray line = f == "Brannock"   ? brannock("DOE", c.in)
                                : f == "Quintrel" ? quintrel("1", "DOE, J", "", c.in)
                                : f == "Zedra"    ? columns({{"DOE", 30},
                                                             {"", 20},
                                                             {"", 30},
                                                             {"", 26},
                                                             {c.in, 6},
                                                             {"", 10},
                                                             {"1.00", 13}})
                                                  : columns({{"DOE", 30},
                                                             {"", 40},
                                                             {"", 30},
                                                             {"", 30},
                                                             {"", 26},
                                                             {c.in, 2},
                                                             {"", 10},
                                                             {"", 30},
                                                             {"1.00", 13},
                                                             {"", 11}});
        // The index chosen below depends on the order of this array. Both selections must agree,
        // or a line of one layout would be imported as another.
        const ImportFormat* formats[] = {&brannock_, &quintrel_, &zedra_, &morvane_};
        const ImportFormat& format = *formats[f == "Brannock"   ? 0
                                              : f == "Quintrel" ? 1
                                              : f == "Zedra"    ? 2
                                                                : 3];
        write(format.fileName(), line + "\r\n");
        const auto before = stored().size();
        const JobOutcome o = runFile(format);
        ASSERT_EQ(stored().size(), before + 1);
        const Recipient r = stored().back();
        EXPECT_EQ(r.PROV, utf8(c.prov));
        EXPECT_EQ(r.COUNTRY_CODE, utf8(c.country));
        EXPECT_EQ(r.PDL_COUNTRY, c.countryId);
        // BC must be what the fallback rows get and what no other row gets. That second half holds
        // because no row has BC as its input; adding one would need another check here.
        if (c.noted) {
            EXPECT_EQ(r.PDL_PROV, LookupId::BC);
        } else {
            EXPECT_NE(r.PDL_PROV, LookupId::BC);
        }
        EXPECT_EQ(o.results.size(), c.noted ? 2 : 1) << o.results.join(u'\n').toStdString();
    }
}

// The usual check sum doubles every second digit and adds up the digits: 123456782 gives 40, a
// multiple of ten, and 123456783 gives 41. 046454286 gives 50 and is refused all the same, as a
// number with a leading zero. Blank and "0" mean no number and show no message. Quintrel and
// Morvane drop dashes and blanks first, and Quintrel letters too, while Brannock is given plain
// digits here.
TEST_F(Imports, IdentificationNumbersAreCheckedWithOneMessageEach)
{
    const BrannockImport brannock_;
    const QuintrelImport quintrel_;
    const MorvaneImport morvane_;
    struct Case {
        const char* format;
        const char* sin;
        std::int32_t stored;
        int messages;
    } cases[] = {
        {"Brannock", "", 0, 0},
        {"Brannock", "0", 0, 0},
        {"Brannock", "123456782", 123456782, 0},
        {"Brannock", "123456783", 0, 1},
        {"Brannock", "046454286", 0, 1},
        {"Brannock", "1234567820", 0, 1},
        {"Brannock", "-123456782", 0, 1},
        {"Quintrel", "123-456-782", 123456782, 0},
        {"Quintrel", "123 456 782", 123456782, 0},
        {"Quintrel", "SIN123456782", 123456782, 0},
        {"Quintrel", "1234567820", 0, 1},
        {"Quintrel", "", 0, 0},
        {"Morvane", "123-456-782", 123456782, 0},
        {"Morvane", "123 456 782", 123456782, 0},
        {"Morvane", "123-456-783", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.sin);
        const std::string f = c.format;
        const Recipient r = f == "Brannock" ? only(brannock_, brannock("DOE", "ON", "", c.sin))
                            : f == "Quintrel"
                                ? only(quintrel_, quintrel("1", "A, B", "", "ON", c.sin))
                                : only(morvane_, morvane("J", "", "", c.sin));
        EXPECT_EQ(r.SIN_1, c.stored);
        // A refused number must show exactly one box, and the recipient is still stored, with 0.
        // The count belongs to this case alone because only() cleared the sink.
        EXPECT_EQ(sinMessages(), c.messages);
    }
}

TEST_F(Imports, MalformedLinesAreRejectedWholeAndListedWithTheirNumbers)
{
    const BrannockImport format;
    const QByteArray file = brannock("ONE") + "\r\n" + brannock("TWO", "ON", "", "", "12a") +
                            "\r\n" + "   \r\n" + brannock("FOUR", "ON", "", "", "1.234") + "\r\n" +
                            brannock("FIVE", "ON", "", "", "9999999999999") + "\r\n" +
                            brannock("SIX", "ON", "", "12x") + "\r\n" + brannock("SEVEN") + "\r\n";
    const JobOutcome o = run(format, file);
    EXPECT_EQ(o.status, JobStatus::Completed);
    const auto all = stored();
    // A SIN that is not a number does not reject its line: it is stored as 0, and listed.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].SURNAME_1, u"ONE");
    EXPECT_EQ(all[1].SURNAME_1, u"SIX");
    EXPECT_EQ(all[1].SIN_1, 0);
    EXPECT_EQ(all[2].SURNAME_1, u"SEVEN");
    ASSERT_EQ(o.results.size(), 5) << o.results.join(u'\n').toStdString();
    EXPECT_EQ(o.results[0], u"3 recipients imported.");
    EXPECT_TRUE(o.results[1].startsWith(u"line 2: CDNINTEREST")) << o.results[1].toStdString();
    EXPECT_TRUE(o.results[2].startsWith(u"line 4: CDNINTEREST")) << o.results[2].toStdString();
    EXPECT_TRUE(o.results[3].startsWith(u"line 5: CDNINTEREST")) << o.results[3].toStdString();
    EXPECT_TRUE(o.results[4].startsWith(u"line 6: SIN")) << o.results[4].toStdString();
    // Rejected lines must not touch the counter: of six lines with text, three were stored.
    EXPECT_EQ(storedPayer().NUMBERONFILE, 3);
}

TEST_F(Imports, CountersGrowWithEachRecipientAndOnlySlipsCountAsSlips)
{
    // Of every five lines one has a negative amount, one has zero and three have 3.00. All 250
    // become recipients, but only the positive amounts earn a slip, so the slip counter must reach
    // 250 * 3 / 5 = 150.
    const BrannockImport format;
    QByteArray file;
    for (int i = 0; i < 250; ++i)
        file += brannock("DOE", "ON", "", "",
                         i % 5 == 0   ? "-1.00"
                         : i % 5 == 1 ? "0"
                                      : "3.00") +
                "\r\n";
    // Each committed batch tells an open payer browse that the counts moved.
    QSignalSpy moved(&PayerChanges::instance(), &PayerChanges::countersChanged);
    const JobOutcome o = run(format, file);
    EXPECT_EQ(o.status, JobStatus::Completed);
    ASSERT_FALSE(moved.isEmpty());
    // The number of signals is left open, since it follows from how the import divides its
    // batches. Each of them must name this payer, or a browse would refresh the wrong row.
    for (const auto& signal : moved)
        EXPECT_EQ(signal.at(0).toInt(), payer);
    EXPECT_EQ(stored().size(), 250u);
    EXPECT_EQ(storedPayer().NUMBERONFILE, 250);
    EXPECT_EQ(storedPayer().NUMBERSLIPST5, 150);
    EXPECT_EQ(storedPayer().NUMBERSLIPSR3, 0);
}

// Cancelling does not undo the recipients already taken in. They stay on file, and the payer's
// counters and the reported number must agree with them exactly, wherever the cancel falls.
TEST_F(Imports, ACancelledImportKeepsExactlyTheRecipientsBeforeTheCancel)
{
    const BrannockImport format;
    for (int cancelAt : {3, 5, 6, 104, 106}) {
        SCOPED_TRACE(cancelAt);
        auto d = dictionary();
        ASSERT_TRUE(d->payer.open());
        // A payer of its own for each round, so its counters start fresh and can be compared with
        // `cancelAt` directly.
        payer = test::addPayer(*d, "CANCELLED");
        QByteArray file;
        // 120 lines are more than the largest cancel point, 106, so every round is stopped before
        // the file ends.
        for (int i = 0; i < 120; ++i)
            file += brannock("DOE") + "\r\n";
        int asked = 0;
        // The callback answers false `cancelAt` times and true on the next question. With 3, the
        // fourth question stops the import and three recipients are expected, so the test relies
        // on being asked once before each recipient. Asking more or less often changes the result.
        const JobOutcome o = run(format, file, [&] { return ++asked > cancelAt; });
        EXPECT_EQ(o.status, JobStatus::Cancelled);
        // For a cancelled run the count is in `message`, whereas a completed run has it as the
        // first line of `results`.
        EXPECT_EQ(o.message, QStringLiteral("%1 recipients imported.").arg(cancelAt));
        std::int64_t mine = 0;
        // Recipients of the earlier rounds are still on file, so just those of this round's payer
        // are counted. The comparison adds 1 or 0.
        for (const Recipient& r : stored())
            mine += r.PAYERAUTOINC == payer;
        EXPECT_EQ(mine, cancelAt);
        EXPECT_EQ(storedPayer().NUMBERONFILE, cancelAt);
        EXPECT_EQ(storedPayer().NUMBERSLIPST5, cancelAt);
    }
}

// Key 0 means that no payer is selected, and 9999 is a key that is not on file. The import line
// itself is a good one, so the failure can come from the payer alone.
TEST_F(Imports, WithoutTheSelectedPayerNothingIsImported)
{
    const BrannockImport format;
    for (std::int32_t target : {0, 9999}) {
        SCOPED_TRACE(target);
        // The list of titles is compared as a whole, so the box of the first round must be gone
        // before the second.
        sink.clear();
        const std::int32_t real = payer;
        payer = target;
        const JobOutcome o = run(format, brannock("DOE") + "\r\n");
        // Put back right after the run, because the next round saves `payer` again as the real
        // one.
        payer = real;
        EXPECT_EQ(o.status, JobStatus::Failed);
        EXPECT_EQ(sink.ownTitles(), QStringList{QStringLiteral("Payer Required")});
        EXPECT_TRUE(stored().empty());
    }
}

// runFile() is used because run() would write the file first. The message must name the file and
// its folder, so that the user knows where to put it. The folder is compared with native
// separators, the form in which it is shown.
TEST_F(Imports, AMissingFileIsNamedWithItsFolder)
{
    const ZedraImport format;
    const JobOutcome o = runFile(format);
    EXPECT_EQ(o.status, JobStatus::Failed);
    ASSERT_EQ(sink.own().size(), 1u);
    EXPECT_TRUE(sink.own()[0].text.contains(u"ZedraInput.prn"));
    EXPECT_TRUE(sink.own()[0].text.contains(QDir::toNativeSeparators(work.path())));
    EXPECT_TRUE(stored().empty());
}

// The sample has no byte-order mark, so its bytes are taken as Windows-1252, where each accented
// letter is a single byte. Decoded as UTF-8 they would not give these names.
TEST_F(Imports, AccentedNamesAreReadAsWindows1252)
{
    const BrannockImport format;
    ASSERT_TRUE(QFile::copy(testData("Brannock-1252.prn"), work.filePath(format.fileName())));
    const JobOutcome o = runFile(format);
    EXPECT_EQ(o.status, JobStatus::Completed);
    const auto all = stored();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].SURNAME_1, utf8("Côté"));
    EXPECT_EQ(all[0].GIVEN_1, utf8("Émile"));
    EXPECT_EQ(all[0].NAME_01, utf8("Côté, Émile"));
    EXPECT_EQ(all[0].ADDR_01, utf8("12 rue Sainte-Thérèse"));
    EXPECT_EQ(all[0].CITY, utf8("Montréal"));
    EXPECT_EQ(all[0].PCODE, u"H2X 1Y4");
    EXPECT_EQ(all[0].SIN_1, 123456782);
}

// A second surname alone makes the recipient joint, type 2. In the third row JANE B has no
// surname, so the type stays 1, although NAME_02 is still filled and starts with the comma. A bad
// second SIN is stored as 0 with one message and leaves the first untouched. In the last row the
// quotes keep a comma inside its value, so the surname is "DOE, JR" and the address stays in one
// piece.
TEST_F(Imports, TallowayPersonsMakeJointRecipientsFromASecondSurname)
{
    struct Case {
        const char* line;
        const char *type, *name01, *name02;
        std::int32_t sin1, sin2;
        int messages;
    } cases[] = {
        {"DOE,JOHN,A,123456782,,,,,1 MAIN,,TOWN,ON,K1A0B1,1,0,0,0", "1", "DOE, JOHN A", "",
         123456782, 0, 0},
        {"DOE,JOHN,,123456782,ROE,,,,1 MAIN,,TOWN,ON,,1,0,0,0", "2", "DOE, JOHN", "ROE", 123456782,
         0, 0},
        {"DOE,JOHN,,123456782,,JANE,B,,1 MAIN,,TOWN,ON,,1,0,0,0", "1", "DOE, JOHN", ", JANE B",
         123456782, 0, 0},
        {"DOE,JOHN,,123456782,ROE,JANE,,123456783,1 MAIN,,TOWN,ON,,1,0,0,0", "2", "DOE, JOHN",
         "ROE, JANE", 123456782, 0, 1},
        {"\"DOE, JR\",JOHN,,193456787,,,,,\"1 MAIN, APT 2\",,TOWN,ON,,1,0,0,0", "1",
         "DOE, JR, JOHN", "", 193456787, 0, 0},
    };
    const TallowayPersonImport format;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Recipient r = only(format, QByteArray(c.line));
        EXPECT_EQ(r.RCPTTYPE, utf8(c.type));
        EXPECT_EQ(r.NAME_01, utf8(c.name01));
        EXPECT_EQ(r.NAME_02, utf8(c.name02));
        EXPECT_EQ(r.SIN_1, c.sin1);
        EXPECT_EQ(r.SIN_2, c.sin2);
        EXPECT_EQ(sinMessages(), c.messages);
    }
}

// The fields are named by their box numbers and stand in column order: 13, 18, 14, 19. The second
// and third are not in rising order, which is easy to get wrong. Each of the first four rows has
// one amount that is not zero, so a swapped pair shows in two fields at once. Any one positive
// amount earns the slip; all zeros or a negative one do not.
TEST_F(Imports, CommaSeparatedAmountsComeInTheOrderInterestCapitalGainsOtherIncomeAnnuities)
{
    struct Case {
        const char* amounts;
        std::int64_t box13, box18, box14, box19;
        int slip;
    } cases[] = {
        {"1.00,0,0,0", 100, 0, 0, 0, 1}, {"0,2.00,0,0", 0, 200, 0, 0, 1},
        {"0,0,3.00,0", 0, 0, 300, 0, 1}, {"0,0,0,4.00", 0, 0, 0, 400, 1},
        {"0,0,0,0", 0, 0, 0, 0, 0},      {"-1.00,0,0,0", -100, 0, 0, 0, 0},
    };
    const TallowayPersonImport person;
    const TallowayCorpImport corp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amounts);
        for (const bool isCorp : {false, true}) {
            const QByteArray line = (isCorp ? QByteArray("ACME LTD,,193456787,1 MAIN,,TOWN,ON,,")
                                            : QByteArray("DOE,JOHN,,,,,,,1 MAIN,,TOWN,ON,,")) +
                                    c.amounts;
            const Recipient r = isCorp ? only(corp, line) : only(person, line);
            EXPECT_EQ(r.CDNINTEREST, Money::fromCents(c.box13));
            EXPECT_EQ(r.CAPGAINS, Money::fromCents(c.box18));
            EXPECT_EQ(r.CDNOTHERINC, Money::fromCents(c.box14));
            EXPECT_EQ(r.ANNUITIES, Money::fromCents(c.box19));
            EXPECT_EQ(r.PRINT_T5, c.slip);
            EXPECT_EQ(r.RCPTTYPE, isCorp ? u"3" : u"1");
        }
    }
}

TEST_F(Imports, CommaSeparatedLinesWithAnotherNumberOfValuesAreRejected)
{
    const TallowayCorpImport format;
    const QByteArray good = "ACME LTD,,193456787,1 MAIN,,TOWN,ON,,1,0,0,0";
    const JobOutcome o =
        run(format, good + "\r\n" + "ACME LTD,,193456787,1 MAIN,,TOWN,ON,,1,0,0\r\n" + "\r\n" +
                        good + ",0\r\n" + "ACME,,193456783,,,,,,x,0,0,0\r\n" + good + "\r\n");
    EXPECT_EQ(o.status, JobStatus::Completed);
    EXPECT_EQ(stored().size(), 2u);
    ASSERT_EQ(o.results.size(), 4) << o.results.join(u'\n').toStdString();
    EXPECT_EQ(o.results[0], u"2 recipients imported.");
    EXPECT_TRUE(o.results[1].startsWith(u"line 2: ")) << o.results[1].toStdString();
    EXPECT_TRUE(o.results[2].startsWith(u"line 4: ")) << o.results[2].toStdString();
    EXPECT_TRUE(o.results[3].startsWith(u"line 5: CDNINTEREST")) << o.results[3].toStdString();
    // A rejected line shows no SIN message: it was never taken in.
    EXPECT_EQ(sinMessages(), 0);
}

TEST_F(Imports, FilesAsOtherSystemsWriteThemAreReadToTheirEndOrStopSayingWhereAndWhatCameIn)
{
    const BrannockImport brannock_;
    const TallowayCorpImport corp;
    const TallowayPersonImport person;
    // A Brannock line of one person without a given name, so that the name is the surname.
    const auto named = [](const QByteArray& surname, const char* sin = "") {
        // The empty given name matters: NAME_01 is then the bare surname, without a comma, and the
        // table can list its expected recipients simply as "ONE/0".
        return brannock(surname.constData(), "ON", "", sin, "10.00", "");
    };
    // A UTF-8 line: each character of the Windows-1252 `line` in its own column.
    const auto inUtf8 = [](const QByteArray& line) { return QString::fromLatin1(line).toUtf8(); };
    // With these three bytes at the start, the file is read as UTF-8 and columns are counted in
    // characters. A surname column holding Côté is 30 characters but 32 bytes, so counting bytes
    // would read the SIN two places too early. The mark itself must not take up a column either.
    const QByteArray bom = "\xEF\xBB\xBF";
    // A complete corporation line of 12 values. Rows with empty values put it before and after
    // them, to show that reading goes on past the lines that are skipped.
    const QByteArray acme = "ACME LTD,,193456787,1 MAIN,,TOWN,ON,,1.00,0,0,0";

    QByteArray longLineAt250;
    QStringList first249;
    for (int i = 1; i <= 300; ++i) {
        const QByteArray name = "L" + QByteArray::number(i);
        longLineAt250 +=
            (i == 250 ? named(name) + QByteArray(TextLines::kMaxLine, 'x') : named(name)) + "\r\n";
        if (i < 250)
            first249 << QString::fromLatin1(name + "/0");
    }
    // Expected after an import that stopped midway. What was committed is kept, so importing the
    // same file again would add those recipients a second time, and the report has to tell the
    // user which lines to take out.
    const QString twice =
        QStringLiteral("They are the recipients of lines 1 to %1 and stay on file. Before you "
                       "import the file again, remove those lines from it, or their recipients "
                       "will be imported twice.");
    // The note quotes the text as it stood in the file, so the user can find it. `which` tells the
    // two numbers of a person line apart: "SIN" and "second SIN".
    const auto notValid = [](int line, const char* which, const char* text) {
        return QStringLiteral("line %1: %2 \"%3\" is not valid: stored as 0")
            .arg(line)
            .arg(QString::fromLatin1(which), QString::fromLatin1(text));
    };

    // The last two members have defaults, so rows that complete without a box leave them out.
    // Members are filled by position, so a new one belongs at the end, or every row has to change.
    struct Case {
        const char* file;
        const ImportFormat* format;
        QByteArray bytes;
        JobStatus status;
        QStringList stored; // NAME_01/SIN_1 of each recipient, in order
        QStringList results;
        QString message{};
        int sinMessages = 0;
    };
    const Case cases[] = {
        {"a line over 1 MiB at 250 of 300 lines",
         &brannock_,
         longLineAt250,
         JobStatus::Failed,
         first249,
         {QStringLiteral("249 recipients imported."), twice.arg(249)},
         QStringLiteral("The import stopped at line 250: the line is longer than 1048576 bytes")},
        {"Ctrl-Z on line 2 of 4",
         &brannock_,
         named("ONE") + "\r\n\x1a" + named("TWO") + "\r\n" + named("THREE") + "\r\n" +
             named("FOUR") + "\r\n",
         JobStatus::Completed,
         {QStringLiteral("ONE/0")},
         {QStringLiteral("1 recipients imported."),
          QStringLiteral("line 2: a Ctrl-Z (end-of-file mark) ends the file here; the 3 lines "
                         "with text after it were not read.")}},
        {"Ctrl-Z after the last line, as DOS wrote it",
         &brannock_,
         named("ONE") + "\r\n" + named("TWO") + "\r\n\x1a\x1a",
         JobStatus::Completed,
         {QStringLiteral("ONE/0"), QStringLiteral("TWO/0")},
         {QStringLiteral("2 recipients imported.")}},
        {"a byte-order mark: UTF-8, columns in characters",
         &brannock_,
         bom + inUtf8(named("C\xf4t\xe9", "130692544")) + "\r\n" + inUtf8(named("\xc9mile")) +
             "\r\n",
         JobStatus::Completed,
         {utf8("Côté/130692544"), utf8("Émile/0")},
         {QStringLiteral("2 recipients imported.")}},
        {"a byte-order mark before comma-separated values",
         &corp,
         bom + "\"CAF\xc3\x89 MONTR\xc3\x89"
               "AL\",,193456787,1 MAIN,,TOWN,QC,,1.00,0,0,0\r\n",
         JobStatus::Completed,
         {utf8("CAFÉ MONTRÉAL/193456787")},
         {QStringLiteral("1 recipients imported.")}},
        {"a UTF-8 character that Windows-1252 lacks",
         &brannock_,
         bom + named("Ha\xc5\x91") + "\r\n" + named("ONE") + "\r\n",
         JobStatus::Completed,
         {QStringLiteral("ONE/0")},
         {QStringLiteral("1 recipients imported."),
          utf8("line 1: \"ő\" is not a character of Windows-1252")}},
        {"rows of empty values",
         &corp,
         acme + "\r\n,,,,,,,,,,,\r\n , ,\"\",,,,,,,,,\r\n" + acme + "\r\n",
         JobStatus::Completed,
         {QStringLiteral("ACME LTD/193456787"), QStringLiteral("ACME LTD/193456787")},
         {QStringLiteral("2 recipients imported."),
          QStringLiteral("2 lines without any value were skipped.")}},
        {"CR-only line ends",
         &brannock_,
         named("ONE") + "\r" + named("TWO") + "\r" + named("THREE"),
         JobStatus::Completed,
         {QStringLiteral("ONE/0"), QStringLiteral("TWO/0"), QStringLiteral("THREE/0")},
         {QStringLiteral("3 recipients imported.")}},
        {"CR-only line ends between comma-separated values",
         &corp,
         acme + "\r" + acme + "\r",
         JobStatus::Completed,
         {QStringLiteral("ACME LTD/193456787"), QStringLiteral("ACME LTD/193456787")},
         {QStringLiteral("2 recipients imported.")}},
        {"SIN text with dashes, spaces, a letter or a leading zero",
         &brannock_,
         named("ONE", "130-692-544") + "\r\n" + named("TWO", "130 692 544") + "\r\n" +
             named("THREE", "13069A544") + "\r\n" + named("FOUR", "046454286") + "\r\n" +
             named("FIVE", "130692544") + "\r\n",
         JobStatus::Completed,
         {QStringLiteral("ONE/0"), QStringLiteral("TWO/0"), QStringLiteral("THREE/0"),
          QStringLiteral("FOUR/0"), QStringLiteral("FIVE/130692544")},
         {QStringLiteral("5 recipients imported."), notValid(1, "SIN", "130-692-544"),
          notValid(2, "SIN", "130 692 544"), notValid(3, "SIN", "13069A544"),
          notValid(4, "SIN", "046454286")},
         QString(),
         4},
        {"SIN text of both persons on a comma-separated line",
         &person,
         "DOE,JOHN,,130-692-544,ROE,JANE,,123 456 782,1 MAIN,,TOWN,ON,,1.00,0,0,0\r\n",
         JobStatus::Completed,
         {QStringLiteral("DOE, JOHN/0")},
         {QStringLiteral("1 recipients imported."), notValid(1, "SIN", "130-692-544"),
          notValid(1, "second SIN", "123 456 782")},
         QString(),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        sink.clear();
        auto d = dictionary();
        ASSERT_TRUE(d->payer.open());
        // A payer for each row, since the recipients of earlier rows stay on file. The loop below
        // filters on it, and its counters start fresh.
        payer = test::addPayer(*d, "TABLE");
        const JobOutcome o = run(*c.format, c.bytes);
        EXPECT_EQ(o.status, c.status);
        // The whole report is compared, in order, so an extra note fails as well as a missing one.
        EXPECT_EQ(o.results, c.results) << o.results.join(u'\n').toStdString();
        // Rows that complete give no expected message, so there is nothing to compare for them.
        if (c.status == JobStatus::Failed) {
            EXPECT_EQ(o.message, c.message);
        }
        QStringList mine;
        std::int64_t slips = 0;
        for (const Recipient& r : stored()) {
            if (r.PAYERAUTOINC != payer)
                continue;
            mine << QStringLiteral("%1/%2").arg(r.NAME_01).arg(r.SIN_1);
            // PRINT_T5 is 1 for a recipient with a slip and 0 for one without, so the sum is the
            // number of slips.
            slips += r.PRINT_T5;
        }
        EXPECT_EQ(mine, c.stored);
        // The counters equal a recount of what came in.
        const Payer p = storedPayer();
        // This holds for the failed row too: an import that stops midway must leave counters that
        // match the 249 recipients it kept.
        EXPECT_EQ(p.NUMBERONFILE, mine.size());
        EXPECT_EQ(p.NUMBERSLIPST5, slips);
        EXPECT_EQ(sinMessages(), c.sinMessages);
    }
}

} // namespace
} // namespace qb
