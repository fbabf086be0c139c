/*
 * Runs the data dictionary against real files in temporary directories and checks what is created,
 * refused, numbered, sorted and deleted. A test builds a dictionary from the fixture's file names,
 * opens a file, which brings its connected files with it, and works through that file's record
 * buffer: prime it, fill rec(), insert, and read the number given from the same buffer. A refusal
 * comes back as false together with a message in the recording sink, which also supplies the
 * answers to questions. Tests that change a file from outside first end the dictionary by closing
 * its block, then build another one to see what it makes of the result.
 */
#include "core/data/DataDictionary.h"
#include "support/RecordingSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace qb {
namespace {

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp() keeps the test body from running, so no test works with a
        // directory that could not be made.
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(data.isValid());
    }
    FileNames names() const
    {
        // The working and data files go into the test's own directories, while the lookup file is
        // an existing one in QB_SHARE_DIR.
        return FileNames::of(
            work.path(), data.path(),
            QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QStringLiteral("English.TPS")));
    }
    // The data files, without the connection's own scratch database and its lock.
    static QStringList filesIn(const QTemporaryDir& d)
    {
        // Sorted by name, so that a test can compare the whole list at once, and with hidden files
        // included, so that an unexpected one shows up too.
        QStringList files = QDir(d.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeIf(
            [](const QString& f) { return f.startsWith(QStringLiteral("qb09-scratch-")); });
        return files;
    }
    static QStringList scratchIn(const QTemporaryDir& d)
    {
        return QDir(d.path()).entryList({QStringLiteral("qb09-scratch-*")}, QDir::Files);
    }
    std::int32_t addPayer(DataDictionary& d, const QString& name)
    {
        // Priming comes first, as it fills the buffer with initial values and would overwrite a
        // name set before it. The check is an EXPECT because ASSERT cannot be used in a function
        // that returns a value.
        d.payer.primeRecord();
        d.payer.rec().SUMNAME = name;
        EXPECT_TRUE(d.payer.insert());
        return d.payer.rec().AUTOINC;
    }
    std::int32_t addRecipient(DataDictionary& d, std::int32_t payer, const QString& name)
    {
        // The buffer is left on the new recipient, so a test that reads a range afterwards has to
        // set its payer number again.
        d.recipient.primeRecord();
        d.recipient.rec().PAYERAUTOINC = payer;
        d.recipient.rec().NAME_01 = name;
        EXPECT_TRUE(d.recipient.insert());
        return d.recipient.rec().AUTOINC;
    }

    // Dictionaries are locals of the tests, so they are gone before these directories and the sink
    // are destroyed.
    QTemporaryDir work, data;
    test::RecordingSink sink;
};

TEST_F(DataFiles, OpeningPayerCreatesItsConnectedFilesAndNothingElse)
{
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    // In name order the capital P comes before the underscore, hence "TAGFILEP" ahead of
    // "TAGFILE_".
    EXPECT_EQ(filesIn(work), (QStringList{"PrintOne45", "TAGFILEP", "TAGFILE_", "TAGSET_"}));
    EXPECT_EQ(filesIn(data), (QStringList{"QBWC090.TPS", "QBWP090.TPS"}));
    EXPECT_TRUE(d.isOpen(QStringLiteral("Recipient")));
    EXPECT_FALSE(d.isOpen(QStringLiteral("Users")));
    EXPECT_TRUE(sink.ids().empty());
    // Closing the payer file also closes the files that were opened along with it.
    d.payer.close();
    EXPECT_FALSE(d.isOpen(QStringLiteral("TagSet_")));
}

// Beside the data files, where the copy that opens them next after a crash, whoever runs it,
// finds the record of a commit across them; in the working directory while the data folder is
// away, until a file is opened once it is back.
TEST_F(DataFiles, TheScratchDatabaseLivesBesideTheDataFilesForTheDictionarysLife)
{
    {
        DataDictionary d(names(), sink);
        const QStringList scratch = scratchIn(data);
        ASSERT_EQ(scratch.size(), 2);
        EXPECT_TRUE(scratch[0].endsWith(QStringLiteral(".db")));
        // The two files share one stem: taking the three characters of ".db" off the first name
        // and adding ".lock" gives the second.
        EXPECT_EQ(scratch[1], scratch[0].chopped(3) + QStringLiteral(".lock"));
        EXPECT_TRUE(scratch[0].contains(QString::number(QCoreApplication::applicationPid())));
        EXPECT_TRUE(scratchIn(work).isEmpty());
        // A second copy leaves the first one's files alone.
        DataDictionary other(names(), sink);
        // Two pairs, though both dictionaries run in one process and carry the same process id:
        // the id alone does not make the names distinct.
        EXPECT_EQ(scratchIn(data).size(), 4);
        EXPECT_TRUE(scratchIn(data).contains(scratch[0]));
    }
    EXPECT_TRUE(scratchIn(data).isEmpty());
    {
        const QString away = data.path() + QStringLiteral("-away");
        // With the folder renamed, the data path does not exist while the dictionary is built, so
        // the scratch pair has to go to the working directory.
        ASSERT_TRUE(QDir().rename(data.path(), away));
        DataDictionary d(names(), sink);
        EXPECT_EQ(scratchIn(work).size(), 2);
        ASSERT_TRUE(QDir().rename(away, data.path()));
        // Opening a file is what moves the scratch pair: until this call it stays in the working
        // directory, although the data folder is back already.
        ASSERT_TRUE(d.payer.open());
        EXPECT_TRUE(scratchIn(work).isEmpty());
        EXPECT_EQ(scratchIn(data).size(), 2);
    }
    EXPECT_TRUE(scratchIn(data).isEmpty());
    EXPECT_TRUE(sink.ids().empty());
}

// A payer or recipient file cut to nothing beside the other's records is damage to restore
// from a backup: made anew it would lose the records, and give new payers the numbers that
// recipients point to. A pair both empty is a new start.
TEST_F(DataFiles, AnEmptiedPayerOrRecipientFileIsRefusedBesideTheOthersRecords)
{
    {
        DataDictionary d(names(), sink);
        ASSERT_TRUE(d.payer.open());
        const auto p = addPayer(d, QStringLiteral("Payer"));
        addRecipient(d, p, QStringLiteral("Recipient"));
    }
    const QString payers = data.filePath(QStringLiteral("QBWP090.TPS"));
    const QString recipients = data.filePath(QStringLiteral("QBWC090.TPS"));
    // `named` is the path that the error text must contain, and `label` is the file's name as the
    // message gives it. Both stay empty for the case that opens.
    const struct {
        const char* name;
        QStringList emptied;
        bool opens;
        QString named; // the file refused
        QString label;
    } cases[] = {
        {"payer file emptied", {payers}, false, payers, QStringLiteral("Payer")},
        {"recipient file emptied", {recipients}, false, recipients, QStringLiteral("Recipient")},
        {"both emptied", {payers, recipients}, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are kept as bytes and written back at the end of the round, because a case
        // empties them and the last one even starts them anew. Each round thus begins with one
        // payer and one recipient.
        QMap<QString, QByteArray> kept;
        for (const QString& f : {payers, recipients}) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            kept[f] = file.readAll();
        }
        for (const QString& f : c.emptied)
            ASSERT_TRUE(QFile::resize(f, 0));
        sink.clear();
        {
            DataDictionary d(names(), sink);
            EXPECT_EQ(d.payer.open(), c.opens);
            if (!c.opens) {
                // One message is expected, not one for each of the connected files.
                ASSERT_EQ(sink.ids(), std::vector<int>{Msg::OpenError});
                EXPECT_EQ(sink.shown()[0].args.file, c.label);
                EXPECT_TRUE(
                    sink.shown()[0].args.errorText.contains(QDir::toNativeSeparators(c.named)))
                    << sink.shown()[0].args.errorText.toStdString();
                // The refusal has to come before anything is written. If the file had been given
                // even an empty structure, the next start would no longer see that it was cut to
                // nothing.
                EXPECT_EQ(QFileInfo(c.named).size(), 0) << "the emptied file was written";
            } else {
                EXPECT_TRUE(sink.ids().empty());
                EXPECT_EQ(d.payer.records(), 0);
            }
        }
        for (const QString& f : kept.keys()) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(kept[f]);
        }
    }
}

// The payer file put back from a backup older than its recipients: a new payer takes a number
// past every payer the recipients point to, not one of theirs.
TEST_F(DataFiles, ANewPayerNeverTakesANumberThatRecipientsPointTo)
{
    const QString payers = data.filePath(QStringLiteral("QBWP090.TPS"));
    QByteArray backup;
    std::int32_t last = 0;
    {
        DataDictionary d(names(), sink);
        ASSERT_TRUE(d.payer.open());
        addRecipient(d, addPayer(d, QStringLiteral("First")), QStringLiteral("R1"));
        QFile f(payers);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Taken while the file holds just the first payer. The two added below are missing from
        // this copy, but their recipients stay in the other file.
        backup = f.readAll();
        for (const char* name : {"Second", "Third"})
            addRecipient(d, last = addPayer(d, QString::fromLatin1(name)), QStringLiteral("R"));
    }
    {
        // The dictionary above has ended, so nothing has the payer file open while its content is
        // replaced.
        QFile f(payers);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(backup), backup.size());
    }
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    ASSERT_EQ(d.payer.records(), 1);
    // If First is 1, Second 2 and Third 3, the restored file knows only 1 and would by itself hand
    // out 2, which a recipient already points to. The new payer has to be past 3.
    EXPECT_GT(addPayer(d, QStringLiteral("New")), last);
    // And numbering goes on from there.
    EXPECT_EQ(addPayer(d, QStringLiteral("Next")), last + 2);
    EXPECT_TRUE(sink.ids().empty());
}

TEST_F(DataFiles, AMissingLookupFileIsReportedAndNeverCreated)
{
    FileNames n = names();
    // A path in the empty working directory, so the file is certain not to exist.
    n.lookupFile = work.filePath(QStringLiteral("French.TPS"));
    DataDictionary d(n, sink);
    EXPECT_FALSE(d.lookup.open());
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::OpenError});
    EXPECT_EQ(sink.shown()[0].args.file, QStringLiteral("Lookup"));
    EXPECT_FALSE(QFile::exists(n.lookupFile));
    // The failure ends this open only: the dictionary goes on working.
    EXPECT_TRUE(d.users.open());
}

TEST_F(DataFiles, OperatorNamesCollideWithoutRegardToCase)
{
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.users.open());
    // The order counts, since accepted names stay in the file for the cases after them. The
    // accented letter folds like any other, so "émile" collides with "Émile"; "Emile" without the
    // accent is another name; the trailing space of "ÉMILE " makes no difference.
    struct Case {
        const char16_t* name;
        bool accepted;
    } cases[] = {{u"Émile", true}, {u"émile", false}, {u"Emile", true}, {u"ÉMILE ", false}};
    for (const auto& c : cases) {
        sink.clear();
        d.users.primeRecord();
        d.users.rec().USERNAME = QString::fromUtf16(c.name);
        EXPECT_EQ(d.users.insert(), c.accepted) << QString::fromUtf16(c.name).toStdString();
        if (!c.accepted) {
            ASSERT_EQ(sink.ids(), std::vector<int>{Msg::DuplicateKey});
            // The message carries the name of the key that was violated, with its file prefix.
            EXPECT_EQ(sink.shown()[0].args.message, QStringLiteral("USR:KeyUserName"));
        }
    }
}

TEST_F(DataFiles, RecipientsOfOnePayerMayShareANameAndSortByIdWithinIt)
{
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    const auto p = addPayer(d, QStringLiteral("Payer"));
    const auto first = addRecipient(d, p, QStringLiteral("Smith, John"));
    // Inserted between the two Smiths, so that the order by name differs from the order by number.
    addRecipient(d, p, QStringLiteral("Adams"));
    const auto second = addRecipient(d, p, QStringLiteral("SMITH, JOHN"));
    // The payer number has to be in the buffer before set(), which takes the start of the range
    // from there.
    d.recipient.rec().PAYERAUTOINC = p;
    d.recipient.set(Recipient::KeyName, 1);
    std::vector<std::int32_t> ids;
    while (d.recipient.next())
        ids.push_back(d.recipient.rec().AUTOINC);
    ASSERT_EQ(ids.size(), 3u);
    // Adams is at index 0. The two Smiths count as equal despite their case, so their numbers
    // decide and the one inserted first leads.
    EXPECT_EQ(ids[1], first);
    EXPECT_EQ(ids[2], second);
}

TEST_F(DataFiles, PayerSummaryNamesThatDifferInCaseSortTogether)
{
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    for (const char* n : {"beta", "Alpha", "BETA", "Gamma"})
        addPayer(d, QString::fromLatin1(n));
    QStringList order;
    d.payer.set(Payer::KeySumName);
    while (d.payer.next())
        order << d.payer.rec().SUMNAME;
    // Plain byte order would give Alpha, BETA, Gamma, beta. Ignoring case brings the two betas
    // together, and they keep the order in which they were inserted.
    EXPECT_EQ(order.join(u','), QStringLiteral("Alpha,beta,BETA,Gamma"));
}

TEST_F(DataFiles, DeletingAPayerDeletesItsRecipientsInOneTransaction)
{
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    const auto keep = addPayer(d, QStringLiteral("Keep"));
    addRecipient(d, keep, QStringLiteral("Other payer's"));
    const auto p = addPayer(d, QStringLiteral("Gone"));
    {
        // Groups the 300 inserts into one commit instead of one each.
        Dictionary::Transaction tx(d);
        for (int i = 0; i < 300; ++i)
            addRecipient(d, p, QStringLiteral("R%1").arg(i));
        ASSERT_TRUE(tx.commit());
    }
    // fetch() looks up the key value found in the buffer and loads that record, and
    // relationDelete() then works on the record in the buffer.
    d.payer.rec().AUTOINC = p;
    ASSERT_TRUE(d.payer.fetch(Payer::KeyAutoInc));
    ASSERT_TRUE(d.payer.relationDelete());
    // What is left is the recipient of the other payer: the cascade goes by payer number and does
    // not empty the file.
    EXPECT_EQ(d.recipient.records(), 1);
    EXPECT_EQ(d.payer.records(), 1);
    d.recipient.rec().PAYERAUTOINC = p;
    d.recipient.set(Recipient::KeyPayer, 1);
    EXPECT_FALSE(d.recipient.next());
}

TEST_F(DataFiles, ACascadeDeleteThatFailsHalfWayDeletesNothing)
{
    std::int32_t p = 0;
    {
        DataDictionary d(names(), sink);
        ASSERT_TRUE(d.payer.open());
        p = addPayer(d, QStringLiteral("Payer"));
        for (int i = 0; i < 5; ++i)
            addRecipient(d, p, QStringLiteral("R%1").arg(i));
    }
    // The payer's own delete fails after its recipients were deleted.
    sqlite3* raw = nullptr;
    // The data files are SQLite databases, so a trigger can be planted through a plain connection.
    // It is stored in the file and is still there when the dictionary opens it. The dictionary
    // above has been closed by then.
    ASSERT_EQ(sqlite3_open(names().fileParent.toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TRIGGER fail BEFORE DELETE ON Payer "
                           "BEGIN SELECT RAISE(ABORT, 'disk failure'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    d.payer.rec().AUTOINC = p;
    ASSERT_TRUE(d.payer.fetch(Payer::KeyAutoInc));
    // The trigger's ABORT undoes only the statement that failed. The five recipients deleted
    // before it come back only because the whole transaction is rolled back.
    EXPECT_FALSE(d.payer.relationDelete());
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::DeleteError});
    EXPECT_EQ(d.recipient.records(), 5);
    EXPECT_EQ(d.payer.records(), 1);
}

TEST_F(DataFiles, ConfirmedDeleteAsksFirstAndNoKeepsTheRecord)
{
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    addPayer(d, QStringLiteral("Payer"));
    // Queued beforehand, because the question is asked and answered inside relationDelete(). A No
    // makes it return false without any error message.
    sink.answerNext(Answer::No);
    EXPECT_FALSE(d.payer.relationDelete(true));
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::ConfirmDelete});
    EXPECT_EQ(d.payer.records(), 1);
}

TEST_F(DataFiles, DeletingTheLastRecordThenInsertingDoesNotReuseItsNumber)
{
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    ASSERT_TRUE(d.users.open());
    const auto p = addPayer(d, QStringLiteral("Only"));
    // No fetch is needed: the buffer still holds the payer just inserted.
    ASSERT_TRUE(d.payer.relationDelete());
    // The file is empty now, so taking the highest number present plus one would hand out p again.
    // The last number used has to be remembered apart from the records.
    EXPECT_EQ(addPayer(d, QStringLiteral("Next")), p + 1);

    d.users.primeRecord();
    d.users.rec().USERNAME = QStringLiteral("A");
    ASSERT_TRUE(d.users.insert());
    const auto u = d.users.rec().AUTOINC;
    // The same rule for a file deleted from with deleteRecord(), without a cascade.
    ASSERT_TRUE(d.users.deleteRecord());
    d.users.primeRecord();
    d.users.rec().USERNAME = QStringLiteral("B");
    ASSERT_TRUE(d.users.insert());
    EXPECT_EQ(d.users.rec().AUTOINC, u + 1);
}

TEST_F(DataFiles, PayerCountersHoldMoreThanAShort)
{
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    const auto p = addPayer(d, QStringLiteral("Big"));
    // A signed 16-bit counter ends at 32767. 32768 is the first value past it, 40000 would come
    // back as -25536, and 100000 does not fit an unsigned one either.
    d.payer.rec().NUMBERONFILE = 100000;
    d.payer.rec().NUMBERSLIPST5 = 40000;
    d.payer.rec().NUMBERSLIPSR3 = 32768;
    ASSERT_TRUE(d.payer.update());
    const auto back = d.payer.get(p);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NUMBERONFILE, 100000);
    EXPECT_EQ(back->NUMBERSLIPST5, 40000);
    EXPECT_EQ(back->NUMBERSLIPSR3, 32768);
}

TEST_F(DataFiles, AmountsAreBoundedByTheirWidths)
{
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    const auto p = addPayer(d, QStringLiteral("P"));
    // The pointer to member lets each row name the amount it sets, so one loop serves fields of
    // different widths. The pairs sit on both sides of a limit: 9999999999999 cents is the largest
    // that fits 11 digits before the point, and one cent more is refused. The minus sign of the
    // last case takes up no digit.
    struct Case {
        Money Recipient::*field;
        std::int64_t cents;
        bool accepted;
    } cases[] = {
        {&Recipient::CDNINTEREST, 9999999999999, true}, // 99,999,999,999.99
        {&Recipient::CDNINTEREST, 10000000000000, false},
        {&Recipient::DVDACTUAL_10, 99999999999, true}, // 999,999,999.99
        {&Recipient::DVDACTUAL_10, 100000000000, false},
        {&Recipient::FOREIGNTAX, -99999999999, true},
    };
    for (const auto& c : cases) {
        sink.clear();
        d.recipient.primeRecord();
        d.recipient.rec().PAYERAUTOINC = p;
        d.recipient.rec().*c.field = Money::fromCents(c.cents);
        EXPECT_EQ(d.recipient.insert(), c.accepted) << c.cents;
        EXPECT_EQ(sink.ids().empty(), c.accepted);
        if (c.accepted) {
            // Read back from the file and not from the buffer, to show that the largest amounts
            // are stored to the cent.
            EXPECT_EQ((d.recipient.get(d.recipient.rec().AUTOINC).value().*c.field).cents(),
                      c.cents);
        }
    }
}

TEST_F(DataFiles, PrimedRecordsCarryTheirInitialValues)
{
    DataDictionary d(names(), sink);
    ASSERT_TRUE(d.payer.open());
    d.payer.primeRecord();
    const Payer& p = d.payer.rec();
    // These values come from primeRecord() alone; nothing has been inserted yet.
    EXPECT_EQ(p.YEAR, QStringLiteral("2009"));
    EXPECT_EQ(p.SLIPPROV, QStringLiteral("BC"));
    EXPECT_EQ(p.PDL_SLIPPROV, 183);
    EXPECT_EQ(p.SUMCOUNTRY_CODE, QStringLiteral("CAN"));
    EXPECT_EQ(p.PDL_SUMCOUNTRY, 4);
    EXPECT_EQ(p.CURRENCY_CODE, QStringLiteral("CAD"));
    EXPECT_EQ(p.PDL_CURRENCY, 155);
    EXPECT_EQ(p.QUEFILINGMETHOD, QStringLiteral("1"));
    EXPECT_EQ(p.T1013_CONSENT, QStringLiteral("2"));
    EXPECT_EQ(p.CONTACTDEFAULT, 1);
    EXPECT_EQ(p.CERTIFYDEFAULT, 1);
    EXPECT_EQ(p.FILEDLASTYEAR, 1);
    // Stored and read back unchanged.
    ASSERT_TRUE(d.payer.insert());
    const auto back = d.payer.get(d.payer.rec().AUTOINC);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PDL_CURRENCY, 155);
    EXPECT_EQ(back->T1013_CONSENT, QStringLiteral("2"));

    d.recipient.primeRecord();
    EXPECT_EQ(d.recipient.rec().RCPTTYPE, QStringLiteral("1"));
    EXPECT_EQ(d.recipient.rec().PROV, QStringLiteral("BC"));
    EXPECT_EQ(d.recipient.rec().PRINT_T5, 0);
}

TEST_F(DataFiles, SecondHandlesMayPointAtAnotherDataDirectory)
{
    QTemporaryDir other;
    FileNames n = names();
    // Only the names of the second handles change, so payer and payer2 are the same kind of file
    // in two folders. `other` is declared before the dictionary and therefore outlives it.
    n.fileParent2 = QDir(other.path()).filePath(QStringLiteral("QBWP090.TPS"));
    n.fileChild2 = QDir(other.path()).filePath(QStringLiteral("QBWC090.TPS"));
    DataDictionary d(n, sink);
    ASSERT_TRUE(d.payer.open());
    ASSERT_TRUE(d.payer2.open());
    addPayer(d, QStringLiteral("Here"));
    d.payer2.primeRecord();
    d.payer2.rec().SUMNAME = QStringLiteral("There");
    {
        // The transaction belongs to the dictionary and not to one file, so it covers an insert
        // made through a second handle too.
        Dictionary::Transaction tx(d);
        ASSERT_TRUE(d.payer2.insert());
        ASSERT_TRUE(tx.commit());
    }
    // One record on each side shows that the two handles do not share a file: had they done so,
    // both would count two.
    EXPECT_EQ(d.payer.records(), 1);
    EXPECT_EQ(d.payer2.records(), 1);
    EXPECT_TRUE(QFile::exists(n.fileParent2));
}

} // namespace
} // namespace qb
