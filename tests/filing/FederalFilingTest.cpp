// The federal filing job's files: the intermediate and work files, byte for byte, and the XML
// file, byte for byte and against the agency's schema; and the runs that must not make one.
#include "filing/federal/FederalFiling.h"
#include "core/data/JobCode.h"
#include "filing/federal/FederalFileName.h"
#include "filing/federal/RevCanMakeFile.h"
#include "filing/federal/RevCanMakeXML.h"
#include "filing/federal/T5RecordRules.h"
#include "filing/quebec/QuebecFileName.h"
#include "support/DataFixture.h"
#include "support/FolderRights.h"
#include "support/InlineJob.h"
#include "support/RecordingSink.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

namespace qb {
namespace {

const QString kData = QStringLiteral(QB_TEST_DATA_DIR);

// Gives an empty array for a file that cannot be opened as well as for an empty one. Where the
// difference matters, the caller must also check that the file exists.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// xmllint's verdict on a file against the copied 2009 schema: empty when it validates.
QString schemaErrors(const QString& xml)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"),
             kData + QStringLiteral("/cra-t619-2009/layout-topologie.xsd"), xml});
    // A program that could not be started makes this false too, so a machine without xmllint fails
    // the schema check instead of passing it. The limit is one minute.
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardError());
}

// Amounts are given in cents: m(123450) is 1234.50.
Money m(std::int64_t cents)
{
    return Money::fromCents(cents);
}

// The tests put records in through m_d, then run either one step (makeFile, makeXml) or the whole
// job (fileJob). makeFile opens a dictionary of its own on the same files, so a record must be
// inserted or updated, not just set in m_d's buffer, before a run can see it.
class FederalFiling : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals come first because G.fileNames() on the next line takes the paths from them.
        test::resetGlobals(m_work);
        m_d = std::make_unique<DataDictionary>(G.fileNames(), m_sink);
        ASSERT_TRUE(m_d->payer.open() && m_d->recipient.open() && m_d->tagFile.open() &&
                    m_d->transmitter.open() && m_d->users.open());
    }

    // The number is a parameter so that a test can store a transmitter whose number is 0, which
    // the job refuses just as it refuses a missing transmitter, though with another message.
    void addTransmitter(std::int32_t number = 123456)
    {
        auto& t = m_d->transmitter;
        t.primeRecord();
        // The ampersand and angle brackets cannot stand as they are in XML text, so this name
        // shows in the golden comparison whether they are escaped.
        t.rec().NAME01 = QStringLiteral("Smith & Sons <Ltd>");
        t.rec().ADDR01 = QStringLiteral("200 Burrard St");
        t.rec().CITY = QStringLiteral("Vancouver");
        t.rec().PROV = QStringLiteral("BC");
        t.rec().POSTCODE = QStringLiteral("V6C 3L6");
        t.rec().TECHNAME = QStringLiteral("Anne Tech");
        t.rec().TECHPHONE = 6045551234;
        t.rec().FEDMMNUMBER = number;
        t.rec().PDL_COUNTRY = 4; // CAN
        ASSERT_TRUE(t.insert());
    }

    // Returns the operator's AUTOINC, which ties things together: tag() stores it in USR, and the
    // runs take it as the user whose tagged payers are to be filed.
    std::int32_t addOperator(const char* name, const char* given, const char* surname,
                             std::int64_t phone)
    {
        auto& u = m_d->users;
        u.primeRecord();
        u.rec().USERNAME = QString::fromLatin1(name);
        u.rec().CONTACTGIVENNAME = QString::fromUtf8(given);
        u.rec().CONTACTSURNAME = QString::fromUtf8(surname);
        u.rec().CONTACTPHONE = phone;
        EXPECT_TRUE(u.insert());
        return u.rec().AUTOINC;
    }

    std::int32_t addPayer(const char* sumName, std::int64_t account)
    {
        auto& p = m_d->payer;
        p.primeRecord();
        // The first letter of the name makes the USER_ID: "Alpha" gives PA and "Beta" gives PB.
        // Payers used together in a test need names with different first letters to have different
        // ones.
        p.rec().USER_ID = QStringLiteral("P%1").arg(sumName[0]);
        p.rec().SUMNAME = QString::fromUtf8(sumName);
        p.rec().SLIPNAME_01 = QString::fromUtf8(sumName);
        p.rec().SLIPADDR_01 = QStringLiteral("1 Rue Émile-Nelligan");
        p.rec().SLIPCITY = QStringLiteral("Montréal");
        p.rec().SLIPPROV = QStringLiteral("QC");
        p.rec().SLIPPCODE = QStringLiteral("H2X 1Y4");
        p.rec().ACCTNUMT5 = account;
        // Left at 1 except in the test of the too wide telephone, which sets it to 0 before giving
        // the payer a contact of its own.
        p.rec().CONTACTDEFAULT = 1;
        EXPECT_TRUE(p.insert());
        return p.rec().AUTOINC;
    }

    // Prepares a recipient but does not insert it. The reference is to the table's current record:
    // the caller sets the remaining fields through it, then calls insertRecipient() before it asks
    // for another one.
    Recipient& newRecipient(std::int32_t payer, const char* type)
    {
        auto& r = m_d->recipient;
        r.primeRecord();
        r.rec().PAYERAUTOINC = payer;
        r.rec().RCPTTYPE = QString::fromLatin1(type);
        r.rec().PRINT_T5 = 1;
        // The curly apostrophe is outside ASCII and Latin-1 but is in Windows-1252, so an ordinary
        // address already exercises the conversion. The refusal cases further down use letters
        // that Windows-1252 lacks.
        r.rec().ADDR_01 = QStringLiteral("5 O’Brien Ave");
        r.rec().CITY = QStringLiteral("Vancouver");
        r.rec().PROV = QStringLiteral("BC");
        r.rec().PCODE = QStringLiteral("V5K 1A1");
        return r.rec();
    }

    // A failed ASSERT leaves this helper alone, not the test that called it: the failure is
    // recorded and the test goes on.
    void insertRecipient() { ASSERT_TRUE(m_d->recipient.insert()); }

    // Marks a payer as chosen by one operator for this job. TBL keeps the tags of the federal XML
    // job apart from others, and both PTR and PAYERAUTOINC hold the payer's id.
    void tag(std::int32_t user, std::int32_t payer, const char* sumName)
    {
        auto& t = m_d->tagFile;
        t.primeRecord();
        t.rec().USR = user;
        t.rec().TBL = JobRevCanXml;
        t.rec().PTR = payer;
        t.rec().PAYERAUTOINC = payer;
        t.rec().SUMNAME = QString::fromUtf8(sumName);
        ASSERT_TRUE(t.insert());
    }

    // One payer with recipients of types 1, 2 and 3 and one without a slip; a second payer with
    // no slip at all; both tagged by operator 1, and operator 2 tagging only the second.
    std::int32_t addFixture()
    {
        addTransmitter();
        const std::int32_t marie = addOperator("MARIE", "Marie", "Lévesque", 5145550000);
        const std::int32_t other = addOperator("OTHER", "Otto", "Other", 4165559999);
        const std::int32_t smith = addPayer("Smith & Sons <Ltd>", 1234567890001);
        Recipient& one = newRecipient(smith, "1");
        // The surname has 24 characters, so 20 leave "Côté-Beauregard-Trem". The accented letters
        // fall inside the part kept, where a cut counted in UTF-8 bytes would give a shorter
        // result.
        one.SURNAME_1 = QStringLiteral("Côté-Beauregard-Tremblay"); // cut to 20
        one.GIVEN_1 = QStringLiteral("Émile");
        one.INITIAL_1 = QStringLiteral("J");
        one.NAME_01 = QStringLiteral("Côté, Émile J");
        // The nine-digit number 046454286: an integer cannot hold its leading zero, so just eight
        // digits are stored.
        one.SIN_1 = 46454286;
        one.DVDACTUAL_10 = m(123450);
        one.DVDTAXABLE_11 = m(154313);
        one.CDNINTEREST = m(1234567);
        insertRecipient();
        Recipient& two = newRecipient(smith, "2");
        two.SURNAME_1 = QStringLiteral("O'Neil");
        two.GIVEN_1 = QStringLiteral("Pat");
        two.SURNAME_2 = QStringLiteral("O'Neil");
        two.GIVEN_2 = QStringLiteral("Sam");
        two.NAME_01 = QStringLiteral("O'Neil, Pat");
        two.SIN_1 = 193456787;
        two.CITY = QStringLiteral("Seattle");
        two.PROV = QStringLiteral("WA");
        two.COUNTRY_CODE = QStringLiteral("USA");
        two.PCODE = QStringLiteral("981 01"); // kept as typed outside Canada
        two.BANKTRANSIT = QStringLiteral("00123");
        two.BANKACCOUNT = QStringLiteral("7654321");
        // A negative amount in this field does not stop the run: the golden test expects it to
        // complete. A negative CDNINTEREST does stop it, as the refusal cases show.
        two.DVDACTUAL_24 = m(-1000);
        two.CDNOTHERINC = m(50);
        insertRecipient();
        Recipient& three = newRecipient(smith, "3");
        three.NAME_01 = QStringLiteral("Acme \"Holdings\" Inc");
        three.SIN_1 = 123456789;
        // Typed without the space, unlike the default "V5K 1A1" of newRecipient().
        // T5RecordRules::compactPostalCode turns both into V5K1A1.
        three.PCODE = QStringLiteral("V5K1A1");
        three.CAPGAINS = m(10000);
        insertRecipient();
        Recipient& none = newRecipient(smith, "1");
        none.SURNAME_1 = QStringLiteral("Noslip");
        none.PRINT_T5 = 0;
        none.CDNINTEREST = m(-500); // refused were it filed
        insertRecipient();
        const std::int32_t empty = addPayer("Zed Holdings", 0);
        Recipient& zed = newRecipient(empty, "1");
        zed.SURNAME_1 = QStringLiteral("Zed");
        zed.PRINT_T5 = 0;
        insertRecipient();
        tag(marie, smith, "Smith & Sons <Ltd>");
        tag(marie, empty, "Zed Holdings");
        tag(other, empty, "Zed Holdings");
        return marie;
    }

    // The operators, tags and transmitter in `folder` as the working folder, with one payer of
    // `slips` recipients tagged by its operator; returns the operator.
    std::int32_t fixtureWorkingIn(const QString& folder, int slips)
    {
        // The file names follow G, so ProgramPath has to change before the dictionary is made.
        // DataPath is left alone. Once the records are in, ProgramPath goes back to the fixture's
        // folder and m_d is made again, so that it no longer works on the files in the folder
        // given.
        G.ProgramPath = folder;
        m_d = std::make_unique<DataDictionary>(G.fileNames(), m_sink);
        EXPECT_TRUE(m_d->payer.open() && m_d->recipient.open() && m_d->tagFile.open() &&
                    m_d->transmitter.open() && m_d->users.open());
        addTransmitter();
        const std::int32_t user = addOperator("MARIE", "Marie", "Lévesque", 0);
        const std::int32_t payer = addPayer("Many", 0);
        for (int i = 0; i < slips; ++i) {
            Recipient& r = newRecipient(payer, "1");
            r.SURNAME_1 = QStringLiteral("Surname%1").arg(i);
            r.CDNINTEREST = m(100);
            insertRecipient();
        }
        tag(user, payer, "Many");
        G.ProgramPath = m_work.path();
        m_d = std::make_unique<DataDictionary>(G.fileNames(), m_sink);
        EXPECT_TRUE(m_d->payer.open() && m_d->recipient.open());
        return user;
    }

    // Runs the first step alone, without the lock or the closing message of the whole job. It
    // leaves the intermediate and work files in the working folder, where makeXml() looks for
    // them.
    JobOutcome makeFile(
        std::int32_t user, std::function<bool()> cancelled = [] { return false; },
        WorkSplit split = {})
    {
        DataDictionary d(G.fileNames(), m_sink);
        RevCanMakeFile make(d, user, Language::English);
        make.setSplit(split);
        return make.run(cancelled, [](std::int64_t, std::int64_t) {});
    }

    // Year, random number and submission are fixed, so the name is T5-2009-48213377-001.xml on
    // each run, the same as that of the golden file.
    FilingFile xmlFile() const
    {
        return FederalFileName::file(G.DataPath, QStringLiteral("2009"), 48213377, 1);
    }

    // Runs the second step alone. It is given the working folder and no operator, so a makeFile()
    // must have completed there first.
    JobOutcome makeXml(
        std::function<bool()> cancelled = [] { return false; }, WorkSplit split = {})
    {
        RevCanMakeXML make(G.ProgramPath, xmlFile(), Language::English, m_sink);
        make.setSplit(split);
        return make.run(cancelled, [](std::int64_t, std::int64_t) {});
    }

    // Runs the whole job as the program would: from a snapshot of file names, operator, language
    // and XML file, with the lock, both steps and the message at the end. The tests read that
    // message from m_sink.
    JobOutcome fileJob(std::int32_t user)
    {
        FederalFilingSnapshot s{G.fileNames(), user, Language::English, xmlFile()};
        return test::runInline([&s](Job& job) { return federalFiling(job, s); }, m_sink);
    }

    // Puts known bytes where the XML file goes. A test that still finds "previous" after a run
    // knows that the run neither replaced nor emptied the file.
    void writePreviousXml()
    {
        QFile f(xmlFile().path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }

    QString work(const char* name) const { return m_work.filePath(QString::fromLatin1(name)); }

    // Members are destroyed in reverse order: the dictionary goes first, while the sink it was
    // given and the folder that holds its files are still there. Moving m_d up would break that.
    QTemporaryDir m_work;
    test::RecordingSink m_sink;
    std::unique_ptr<DataDictionary> m_d;
};

// The same bytes whether the records are made in one pass or in pieces on several threads, the
// pieces ending between a payer's slips and its summary and inside a payer's Return.
TEST_F(FederalFiling, TheFixtureGivesExactlyTheGoldenWorkFilesAndXmlWhichTheSchemaAccepts)
{
    const std::int32_t marie = addFixture();
    const QString golden = kData + QStringLiteral("/filing/");
    // In turn: one thread with pieces larger than the fixture, so a single pass; four threads with
    // pieces of one; three threads with pieces of two, which end at other places; and the default
    // split.
    const WorkSplit splits[] = {{1, 1000}, {4, 1}, {3, 2}, {}};
    for (const WorkSplit split : splits) {
        SCOPED_TRACE(testing::Message() << split.threads << " threads, pieces of " << split.piece);
        ASSERT_EQ(makeFile(
                      marie, [] { return false; }, split)
                      .status,
                  JobStatus::Completed);
        ASSERT_EQ(makeXml([] { return false; }, split).status, JobStatus::Completed);
        EXPECT_TRUE(m_sink.own().empty());
        EXPECT_EQ(contents(work("T5RCTTAX.001")),
                  contents(golden + QStringLiteral("T5RCTTAX.001")));
        EXPECT_EQ(contents(work("RCSlipT5")), QByteArray());
        // contents() gives an empty array for a missing file too, so the line above cannot tell
        // whether the empty work file was made at all.
        EXPECT_TRUE(QFile::exists(work("RCSlipT5")));
        EXPECT_EQ(contents(work("RCSumsT5")), contents(golden + QStringLiteral("RCSumsT5")));
        EXPECT_EQ(contents(xmlFile().path),
                  contents(golden + QStringLiteral("T5-2009-48213377-001.xml")));
    }
    // Once is enough: the bytes were equal to the golden file after each split.
    EXPECT_EQ(schemaErrors(xmlFile().path), QString());
}

// Made in pieces of one slip on four threads, the job still stops at the first value refused
// in file order and names only it; a malformed record of the intermediate file is named by its
// number in the file.
TEST_F(FederalFiling, InPiecesTheFirstFaultInFileOrderIsTheOneReported)
{
    const WorkSplit split{4, 1};
    addTransmitter();
    const std::int32_t user = addOperator("MARIE", "Marie", "Lévesque", 0);
    const std::int32_t alpha = addPayer("Alpha", 0);
    const std::int32_t beta = addPayer("Beta", 0);
    tag(user, alpha, "Alpha");
    tag(user, beta, "Beta");
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 12; ++i) {
        Recipient& r = newRecipient(i < 6 ? alpha : beta, "1");
        r.SURNAME_1 = QStringLiteral("Surname%1").arg(i);
        r.CDNINTEREST = m(100);
        insertRecipient();
        ids.push_back(m_d->recipient.rec().AUTOINC);
    }
    // The header is record 1 and Alpha's slips 2 to 7: record 9 is Beta's second slip.
    ASSERT_EQ(makeFile(
                  user, [] { return false; }, split)
                  .status,
              JobStatus::Completed);
    QByteArray data = contents(work("T5RCTTAX.001"));
    // One header, twelve slips and a summary for each of the two payers make 15 records of 672
    // bytes.
    ASSERT_EQ(data.size(), 672 * 15);
    // Record 9 starts at 672 * 8, as the first record starts at 0. The other damaged one, at 672 *
    // 11, is record 12, also a slip of Beta. With pieces of one slip, either may be met first by a
    // thread, yet only record 9 may be named.
    data[672 * 8 + 69] = 'x'; // SIN_1
    data[672 * 11 + 69] = 'x';
    QFile f(work("T5RCTTAX.001"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
    f.close();
    writePreviousXml();
    EXPECT_EQ(makeXml([] { return false; }, split).status, JobStatus::Failed);
    ASSERT_EQ(m_sink.own().size(), 1u);
    const QString malformed = m_sink.own().front().text;
    EXPECT_TRUE(malformed.contains(u"record 9,")) << malformed.toStdString();
    EXPECT_EQ(contents(xmlFile().path), QByteArray("previous"));

    // Slips 0 to 5 are Alpha's and 6 to 11 Beta's, so both bad values are Beta's, as Surname8 and
    // Surname10. The first of them in file order is the one to report.
    for (const int i : {8, 10}) {
        // fetch() looks up the key value that stands in the record buffer, so the id has to be set
        // there first.
        m_d->recipient.rec().AUTOINC = ids[i];
        ASSERT_TRUE(m_d->recipient.fetch(Recipient::KeyAutoInc));
        const Recipient original = m_d->recipient.rec();
        Recipient negative = original;
        negative.CDNINTEREST = m(-1);
        ASSERT_TRUE(m_d->recipient.update(original, negative));
    }
    m_sink.clear();
    EXPECT_EQ(makeFile(
                  user, [] { return false; }, split)
                  .status,
              JobStatus::Failed);
    ASSERT_EQ(m_sink.own().size(), 1u);
    const QString refused = m_sink.own().front().text;
    EXPECT_TRUE(refused.contains(u"Beta") && refused.contains(u"Surname8"))
        << refused.toStdString();
    EXPECT_FALSE(refused.contains(u"Surname10"));
    // A refused run leaves no intermediate file, not even the one that the first part of this test
    // put there, so the XML step has nothing to go on with.
    EXPECT_FALSE(QFile::exists(work("T5RCTTAX.001")));
}

TEST_F(FederalFiling, WithoutSlipsTheFileHoldsTheHeaderAloneWithACountOfZero)
{
    addTransmitter();
    const std::int32_t user = addOperator("MARIE", "Marie", "Lévesque", 0);
    const std::int32_t payer = addPayer("Zed Holdings", 0);
    tag(user, payer, "Zed Holdings");
    ASSERT_EQ(makeFile(user).status, JobStatus::Completed);
    const QByteArray data = contents(work("T5RCTTAX.001"));
    // Exactly one record: a tagged payer without slips gets no summary either.
    ASSERT_EQ(data.size(), 672);
    // The count is six digits at offset 13 of the header, and the XML below repeats it as
    // summ_cnt.
    EXPECT_EQ(data.mid(13, 6), QByteArray("000000"));
    ASSERT_EQ(makeXml().status, JobStatus::Completed);
    const QByteArray xml = contents(xmlFile().path);
    EXPECT_TRUE(xml.contains("<summ_cnt>000000</summ_cnt>"));
    EXPECT_TRUE(xml.endsWith("   </T619>\r\n</Submission>\r\n"));
}

// Each value that the file or the schema cannot take stops the job before the XML file: the
// message names the payer, the recipient and the field, and the previous XML file stays.
TEST_F(FederalFiling, AValueTheFilingFileCannotTakeStopsTheJobNamingPayerRecipientAndField)
{
    // Each case makes one change to a recipient that can otherwise be filed, so the field named in
    // the message can only come from that change. The text in `what` tells the cases apart when a
    // check fails.
    const struct {
        const char* what;
        std::function<void(Recipient&)> change;
        const char16_t* field;
    } cases[] = {
        {"negative interest", [](Recipient& r) { r.CDNINTEREST = m(-1); }, u"SLIP:CDNINTEREST"},
        {"a character Windows-1252 lacks", [](Recipient& r) { r.CITY = QStringLiteral("Łódź"); },
         u"SLIP:CITY"},
        {"a control character", [](Recipient& r) { r.ADDR_02 = QStringLiteral("a\x01z"); },
         u"SLIP:ADDR_02"},
        {"a blank required surname", [](Recipient& r) { r.SURNAME_1.clear(); }, u"SLIP:SURNAME_1"},
        {"a blank business name",
         [](Recipient& r) {
             // Type 3 is the one that needs NAME_01. With the type left at 1, the blank name would
             // not be the required field, as the case before this one shows with SURNAME_1.
             r.RCPTTYPE = QStringLiteral("3");
             r.NAME_01.clear();
         },
         u"SLIP:NAME_01"},
        {"a recipient type out of range", [](Recipient& r) { r.RCPTTYPE = QStringLiteral("7"); },
         u"EMP:RCPTTYPE"},
    };
    addTransmitter();
    const std::int32_t user = addOperator("MARIE", "Marie", "Lévesque", 0);
    const std::int32_t payer = addPayer("Smith", 0);
    tag(user, payer, "Smith");
    Recipient& r = newRecipient(payer, "1");
    r.SURNAME_1 = QStringLiteral("Côté");
    r.NAME_01 = QStringLiteral("Côté, Émile");
    insertRecipient();
    const Recipient good = m_d->recipient.rec();
    for (const auto& c : cases) {
        // Puts the id back in the buffer for the fetch, whatever the previous case left there. The
        // record is then read again, because update() is given the stored record along with the
        // changed one.
        m_d->recipient.rec() = good;
        ASSERT_TRUE(m_d->recipient.fetch(Recipient::KeyAutoInc));
        const Recipient original = m_d->recipient.rec();
        Recipient changed = original;
        c.change(changed);
        ASSERT_TRUE(m_d->recipient.update(original, changed));
        writePreviousXml();
        m_sink.clear();
        const JobOutcome o = fileJob(user);
        EXPECT_EQ(o.status, JobStatus::Failed) << c.what;
        ASSERT_EQ(m_sink.own().size(), 1u) << c.what;
        const QString text = m_sink.own().front().text;
        EXPECT_TRUE(text.contains(u"Smith")) << c.what << ": " << text.toStdString();
        // Holds even where a name is blanked: without SURNAME_1 the name is still in NAME_01
        // ("Côté, Émile"), and the business case clears NAME_01 but keeps SURNAME_1.
        EXPECT_TRUE(text.contains(u"Côté")) << c.what;
        EXPECT_TRUE(text.contains(QString::fromUtf16(c.field)))
            << c.what << ": " << text.toStdString();
        EXPECT_EQ(contents(xmlFile().path), QByteArray("previous")) << c.what;
        EXPECT_FALSE(QFile::exists(work("T5RCTTAX.001"))) << c.what;
        // Restores the valid recipient for the next case. It is read from the file again first, so
        // that the record passed as the original is the one now stored.
        ASSERT_TRUE(m_d->recipient.fetch(Recipient::KeyAutoInc));
        ASSERT_TRUE(m_d->recipient.update(m_d->recipient.rec(), good));
    }
}

// Numbers too wide for their digits are refused, never cut: the payer's contact telephone.
TEST_F(FederalFiling, ANumberTooWideForItsDigitsStopsTheJobNamingThePayer)
{
    addTransmitter();
    const std::int32_t user = addOperator("MARIE", "Marie", "Lévesque", 0);
    const std::int32_t payer = addPayer("Smith", 0);
    ASSERT_TRUE(m_d->payer.fetch(Payer::KeyAutoInc));
    Payer p = m_d->payer.rec();
    // With the default contact off, the payer's own name and telephone count, and so the message
    // must name SUMS:CONTACTPHONE.
    p.CONTACTDEFAULT = 0;
    p.CONTACTNAME = QStringLiteral("Paul");
    // Eleven digits, the leading 1 included, where the other telephones have ten. Cutting it would
    // give a plausible but wrong number.
    p.CONTACTPHONE = 16045551234;
    ASSERT_TRUE(m_d->payer.update(m_d->payer.rec(), p));
    tag(user, payer, "Smith");
    Recipient& r = newRecipient(payer, "3");
    r.NAME_01 = QStringLiteral("Acme");
    insertRecipient();
    writePreviousXml();
    EXPECT_EQ(fileJob(user).status, JobStatus::Failed);
    ASSERT_EQ(m_sink.own().size(), 1u);
    EXPECT_TRUE(m_sink.own().front().text.contains(u"Smith"));
    EXPECT_TRUE(m_sink.own().front().text.contains(u"SUMS:CONTACTPHONE"));
    EXPECT_EQ(contents(xmlFile().path), QByteArray("previous"));
}

TEST_F(FederalFiling, WithoutATransmitterOrItsNumberTheJobIsRefusedInEitherLanguage)
{
    const std::int32_t user = addOperator("MARIE", "Marie", "Lévesque", 0);
    EXPECT_EQ(fileJob(user).status, JobStatus::Failed);
    ASSERT_EQ(m_sink.ownTitles(), QStringList{QStringLiteral("Transmitter Required")});
    m_sink.clear();
    // Now there is a transmitter, but its number is 0: a different cause with its own title,
    // checked in French.
    addTransmitter(0);
    FederalFilingSnapshot s{G.fileNames(), user, Language::French, xmlFile()};
    EXPECT_EQ(test::runInline([&s](Job& job) { return federalFiling(job, s); }, m_sink).status,
              JobStatus::Failed);
    EXPECT_EQ(m_sink.ownTitles(),
              QStringList{QStringLiteral("Numéro de transmetteur obligatoire")});
    EXPECT_FALSE(QFile::exists(xmlFile().path));
}

TEST_F(FederalFiling, ASecondRunIsRefusedWhileTheLockBesideTheWorkFilesIsHeld)
{
    const std::int32_t marie = addFixture();
    QLockFile other(federalFilingLockFile(G.ProgramPath));
    // A timeout of 0 means no waiting. QLockFile refuses a second holder within one process too,
    // so the test can play the other run itself.
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_EQ(fileJob(marie).status, JobStatus::Failed);
    EXPECT_EQ(m_sink.ownTitles(), QStringList{QStringLiteral("Filing File in Progress")});
    EXPECT_FALSE(QFile::exists(xmlFile().path));
    other.unlock();
    m_sink.clear();
    // The same call succeeds once the lock is released, so the refused run left nothing behind
    // that blocks the next one.
    EXPECT_EQ(fileJob(marie).status, JobStatus::Completed);
    EXPECT_EQ(m_sink.ownTitles(), QStringList{QStringLiteral("Filing File Made")});
    EXPECT_TRUE(m_sink.own().front().text.contains(xmlFile().shortName));
}

// Each run that cannot be made says why, not another reason: the lock another run holds, a
// working folder where no lock file can be made, a full disk under the work files or the XML
// file, naming the folder and no record (what failed was many records at once, or the last
// ones held back). No XML file comes of it and the previous one stays.
TEST_F(FederalFiling, ARunThatCannotBeMadeSaysTheTrueCauseAndWhere)
{
    const std::int32_t marie = addFixture();
    // Where a run writes: the working folder (the lock and the work files) and the XML file.
    struct Place {
        // Only the cases that need a disk of limited size make one. As the first member it is
        // destroyed last, after the lock that could lie on it.
        std::optional<test::SmallDisk> disk;
        QTemporaryDir dir;
        QString work;
        FilingFile xml;
        std::int32_t user = 0;
        QString notWritten; // the file the run cannot write
        std::unique_ptr<QLockFile> other;
    };
    const auto writePrevious = [](const Place& p) {
        QFile f(p.xml.path);
        return f.open(QIODevice::WriteOnly) && f.write("previous") == 8;
    };
    // Makes a small disk and moves the working folder onto it. The result is false where such a
    // disk cannot be made, and the case then counts as not tried.
    const auto onDisk = [](Place& p, qint64 bytes) {
        p.disk.emplace(bytes);
        p.work = p.disk->path();
        return p.disk->ok();
    };
    const auto rw = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const char* const notStarted =
        "The lock file that keeps a second federal filing run out cannot be made in the working "
        "folder:|{work}||";
    // impose() creates the fault and may redirect the working folder, the XML file or the
    // operator; lift() undoes it. The title and the text are compared whole, so a message that
    // gives another cause, or adds a record, fails.
    struct Case {
        const char* name;
        Language language;
        std::function<bool(Place&)> impose; // false where it does not bite here
        std::function<void(Place&)> lift;
        const char* title;
        QString text; // {work}: the working folder; {file}: the file not written, {folder}: its
    } cases[] = {
        {"another run holds the lock", Language::English,
         [](Place& p) {
             p.other = std::make_unique<QLockFile>(federalFilingLockFile(p.work));
             return p.other->tryLock(0);
         },
         [](Place& p) { p.other.reset(); }, "Filing File in Progress",
         QStringLiteral("A federal filing file is being made already, in this or another copy "
                        "of the program.|Wait until it has finished.")},
        {"a read-only working folder", Language::English,
         [](Place& p) {
             // The place's own folder is used, so the fixture's stays writable. It is empty and
             // has no transmitter either, yet the message must be about the lock.
             p.work = p.dir.path();
             // Setting the permissions is not proof: root can write regardless. So the folder is
             // tried as well, and the case is skipped if it still takes new files.
             return QFile::setPermissions(p.work, QFileDevice::ReadOwner | QFileDevice::ExeOwner) &&
                    test::refusesNewFiles(p.work);
         },
         [rw](Place& p) { QFile::setPermissions(p.work, rw); }, "Filing File Not Started",
         QString::fromLatin1(notStarted) +
             QStringLiteral("The folder is read-only: no file can be made in it.|Make it "
                            "writable, then try again.")},
        {"a read-only file system under the working folder", Language::French,
         [onDisk](Place& p) { return onDisk(p, 64 * 1024) && test::remount(p.work, MS_RDONLY); },
         [](Place& p) { test::remount(p.work, 0); }, "Fichier de remise non commencé",
         QStringLiteral("Le fichier de verrou qui empêche une seconde remise fédérale simultanée "
                        "ne peut pas être créé dans le dossier de travail :|{work}||Le dossier "
                        "est en lecture seule : aucun fichier ne peut y être créé.|Rendez-le "
                        "accessible en écriture, puis recommencez.")},
        {"a full disk under the working folder", Language::English,
         [onDisk](Place& p) { return onDisk(p, 64 * 1024) && p.disk->fill(); },
         [](Place& p) { p.disk->empty(); }, "Filing File Not Started",
         QString::fromLatin1(notStarted) +
             QStringLiteral("The disk is full.|Free some room on it, then try again.")},
        {"a full disk under the work files", Language::English,
         [this, onDisk](Place& p) {
             // Room for the lock and the working folder's own files, not for 600 slips.
             if (!onDisk(p, 256 * 1024))
                 return false;
             // At 672 bytes a record, 600 slips need 403,200 bytes and the disk has 262,144. The
             // lock can therefore be made, and the run fails later, while the intermediate file is
             // written.
             p.user = fixtureWorkingIn(p.work, 600);
             p.notWritten = RevCanMakeFile::dataFile(p.work);
             return true;
         },
         [](Place&) {}, "Filing File Not Made",
         QStringLiteral("{file} could not be written:|the file cannot be written in {folder}: "
                        "the disk is full")},
        {"a full disk under the XML file", Language::English,
         [writePrevious](Place& p) {
             // Only the XML file moves to the small disk. The working folder stays where it was,
             // so the lock and the first step succeed and the failure falls on the XML file.
             p.disk.emplace(64 * 1024);
             p.xml =
                 FederalFileName::file(p.disk->path() + u'/', QStringLiteral("2009"), 48213377, 1);
             p.notWritten = p.xml.path;
             // The order matters: the previous file must be written before the disk is filled, as
             // there would be no room for it afterwards.
             return p.disk->ok() && writePrevious(p) && p.disk->fill();
         },
         [](Place& p) { p.disk->empty(); }, "Filing File Not Made",
         QStringLiteral("{file} could not be written:|the file cannot be written in {folder}: "
                        "the disk is full")},
    };
    QStringList notTried;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place p;
        p.work = m_work.path();
        p.xml = xmlFile();
        p.user = marie;
        ASSERT_TRUE(writePrevious(p));
        if (!c.impose(p)) {
            // impose() may have done part of its work before it gave up, such as taking away the
            // write permission, so it is undone here too.
            c.lift(p);
            notTried << QString::fromLatin1(c.name);
            continue;
        }
        FileNames names = G.fileNames();
        // Only the working folder changes. The payers and recipients still come from the fixture's
        // data folder.
        names.programPath = p.work;
        FederalFilingSnapshot s{names, p.user, c.language, p.xml};
        m_sink.clear();
        const JobOutcome o =
            test::runInline([&s](Job& job) { return federalFiling(job, s); }, m_sink);
        // Lifted before the checks: an ASSERT that fails leaves the test at once, and a folder
        // still read-only could not be cleaned up.
        c.lift(p);
        EXPECT_EQ(o.status, JobStatus::Failed);
        ASSERT_EQ(m_sink.own().size(), 1u) << m_sink.ownTitles().join(u',').toStdString();
        const OwnMessage& shown = m_sink.own().front();
        EXPECT_EQ(shown.title.toStdString(), c.title);
        QString expected = c.text;
        // notWritten is empty in the cases about the lock, but their texts contain neither {file}
        // nor {folder}, so the last two replacements do nothing there.
        expected.replace(QStringLiteral("{work}"), p.work)
            .replace(QStringLiteral("{file}"), p.notWritten)
            .replace(QStringLiteral("{folder}"), QFileInfo(p.notWritten).absolutePath());
        EXPECT_EQ(shown.text.toStdString(), expected.toStdString());
        EXPECT_EQ(contents(p.xml.path), QByteArray("previous"));
        // A work file that could not be finished must be gone. The XML path is left out because
        // the previous file stands there, as just checked.
        if (!p.notWritten.isEmpty() && p.notWritten != p.xml.path) {
            EXPECT_FALSE(QFile::exists(p.notWritten)); // nor a part of a work file
        }
    }
    // Skipped only if no case could be set up. If some ran, the test counts and the others are
    // listed, so that a pass does not hide them.
    if (notTried.size() == qsizetype(std::size(cases)))
        GTEST_SKIP() << "no case could be set up here";
    if (!notTried.isEmpty())
        std::cout << "not tried here (root ignores permissions; a small disk needs root): "
                  << notTried.join(QStringLiteral(", ")).toStdString() << "\n";
}

TEST_F(FederalFiling, CancelEndsTheJobCancelledWithNoXmlFileAndThePreviousOneUntouched)
{
    const std::int32_t marie = addFixture();
    writePreviousXml();
    // Cancel before the first payer, then while the XML is written.
    EXPECT_EQ(makeFile(marie, [] { return true; }).status, JobStatus::Cancelled);
    // A cancelled step still leaves its file, with a header that counts zero slips, whereas a
    // refused one removes it.
    EXPECT_EQ(contents(work("T5RCTTAX.001")).mid(13, 6), QByteArray("000000"));
    // A complete run is needed here, so that the next step has slips to write when it is
    // cancelled.
    ASSERT_EQ(makeFile(marie).status, JobStatus::Completed);
    EXPECT_EQ(makeXml([] { return true; }).status, JobStatus::Cancelled);
    EXPECT_EQ(contents(xmlFile().path), QByteArray("previous"));
    // The job pressed Cancel on: it says so, and reports nothing as made.
    FederalFilingSnapshot s{G.fileNames(), marie, Language::English, xmlFile()};
    // The last argument is called with the job's progress and cancels through the channel, so the
    // job is already running when the request comes.
    const JobOutcome o = test::runInline([&s](Job& job) { return federalFiling(job, s); }, m_sink,
                                         [](const JobProgress&, JobChannel& ch) { ch.cancel(); });
    EXPECT_EQ(o.status, JobStatus::Cancelled);
    EXPECT_EQ(m_sink.ownTitles(), QStringList{QStringLiteral("Filing File Cancelled")});
    EXPECT_EQ(contents(xmlFile().path), QByteArray("previous"));
}

TEST(FilingFileNames, AreBuiltFromTheYearTheNumbersAndTheSubmission)
{
    const struct {
        std::int32_t random;
        std::uint16_t submission;
        const char* name;
    } federal[] = {
        {48213377, 1, "T5-2009-48213377-001.xml"},
        {12345678, 7, "T5-2009-12345678-007.xml"},
        {10000000, 120, "T5-2009-10000000-120.xml"},
        {99999999, 999, "T5-2009-99999999-999.xml"},
    };
    for (const auto& c : federal)
        EXPECT_EQ(FederalFileName::shortName(QStringLiteral("2009"), c.random, c.submission),
                  QLatin1String(c.name));
    // The reference is the part between the second and the third hyphen, taken as text: as a
    // number it would lose its leading zeros.
    EXPECT_EQ(FederalFileName::submissionReference(QStringLiteral("T5-2009-00012345-002.xml")),
              QStringLiteral("00012345"));
    // A folder name of over 300 characters shows that the path is joined whole and not cut to a
    // fixed length.
    const QString longDir = QString(300, u'd') + u'/';
    EXPECT_EQ(FederalFileName::file(longDir, QStringLiteral("2009"), 48213377, 1).path,
              longDir + QStringLiteral("T5-2009-48213377-001.xml"));

    // The name is the last two digits of the year, the number padded to six and the submission
    // padded to three: 09, 000123 and 002 give 09000123002.xml.
    const struct {
        std::int32_t np;
        std::uint16_t submission;
        const char* name;
    } quebec[] = {
        {123, 2, "09000123002.xml"},
        {123456, 7, "09123456007.xml"},
        {1, 999, "09000001999.xml"},
    };
    for (const auto& c : quebec)
        EXPECT_EQ(QuebecFileName::shortName(QStringLiteral("2009"), c.np, c.submission),
                  QLatin1String(c.name));
}

TEST(T5RecordRules, AccountNumbersAndPostalCodes)
{
    // The last four digits go after RZ and the rest is padded to nine before it: 4567890001 splits
    // into 456789 and 0001, giving 000456789RZ0001. Zero, for a payer without an account, gives
    // the fixed text HA0000000.
    EXPECT_EQ(T5RecordRules::accountNumber(0), QStringLiteral("HA0000000"));
    EXPECT_EQ(T5RecordRules::accountNumber(1234567890001), QStringLiteral("123456789RZ0001"));
    EXPECT_EQ(T5RecordRules::accountNumber(4567890001), QStringLiteral("000456789RZ0001"));
    // One space at most is taken out: the code typed with two keeps one and stays seven characters
    // long. Empty and short codes come back unchanged.
    const struct {
        const char* code;
        const char* compacted;
    } codes[] = {
        {"V5K 1A1", "V5K1A1"}, {"V5K1A1", "V5K1A1"}, {"V5K  1A1", "V5K 1A1"}, {"", ""},
        {"V5K", "V5K"},
    };
    for (const auto& c : codes)
        EXPECT_EQ(T5RecordRules::compactPostalCode(QLatin1String(c.code)),
                  QLatin1String(c.compacted));
}

} // namespace
} // namespace qb
