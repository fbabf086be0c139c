/*
 * Makes the federal work files from the payers the operator tagged. The job's thread writes the
 * transmitter record, then cuts a payer's recipients into key ranges that workers read, check and
 * encode in parallel. It takes the results back in the order given, appends them to the data file,
 * adds their amounts to the payer's totals and writes the summary after the last piece. At the end
 * the first record is rewritten with the summary count and the files are committed. A step that
 * fails records its outcome and returns false, which ends the run.
 */
#include "filing/federal/RevCanMakeFile.h"

#include "core/data/JobCode.h"
#include "filing/federal/FilingMessages.h"
#include "filing/federal/RctDataT5.h"
#include "filing/federal/RctSlipsT5.h"
#include "filing/federal/RctSumsT5.h"
#include "filing/federal/SlipRecipients.h"
#include "filing/federal/T5RecordRules.h"
#include "filing/federal/T5Xml.h"
#include "filing/transmitter/TransmitterRecord.h"
#include "platform/Text.h"
#include "platform/flat/FixedRecordWriter.h"
#include "platform/job/HeldSink.h"

#include <QDir>
#include <QFile>

#include <limits>

namespace qb {

namespace {

using Rules = T5RecordRules;

// The slip amounts, which the summary adds up.
constexpr Money RctSlipsT5::*kSlipAmounts[] = {
    &RctSlipsT5::DVDACTUAL_10, &RctSlipsT5::DVDTAXABLE_11, &RctSlipsT5::FEDDVDTAXCR_12,
    &RctSlipsT5::DVDACTUAL_24, &RctSlipsT5::DVDTAXABLE_25, &RctSlipsT5::FEDDVDTAXCR_26,
    &RctSlipsT5::CDNINTEREST,  &RctSlipsT5::CDNOTHERINC,   &RctSlipsT5::FOREIGNGROSS,
    &RctSlipsT5::FOREIGNTAX,   &RctSlipsT5::CDNROYALTY,    &RctSlipsT5::CAPGAINS,
    &RctSlipsT5::ANNUITIES};
// Paired with the slip amounts by index, so the order must be the same in both lists. A swapped
// pair would still compile and would add one kind of income to another's total.
constexpr Money RctSumsT5::*kSumAmounts[] = {
    &RctSumsT5::DVDACTUAL_10, &RctSumsT5::DVDTAXABLE_11, &RctSumsT5::FEDDVDTAXCR_12,
    &RctSumsT5::DVDACTUAL_24, &RctSumsT5::DVDTAXABLE_25, &RctSumsT5::FEDDVDTAXCR_26,
    &RctSumsT5::CDNINTEREST,  &RctSumsT5::CDNOTHERINC,   &RctSumsT5::FOREIGNGROSS,
    &RctSumsT5::FOREIGNTAX,   &RctSumsT5::CDNROYALTY,    &RctSumsT5::CAPGAINS,
    &RctSumsT5::ANNUITIES};
// Guards the number of entries, not their order.
static_assert(std::size(kSlipAmounts) == std::size(kSumAmounts));

// The name used in refusal messages. A SUMNAME of blanks counts as empty, and the first slip name
// is taken instead.
QString payerName(const Payer& p)
{
    return rightTrimmed(p.SUMNAME).isEmpty() ? rightTrimmed(p.SLIPNAME_01)
                                             : rightTrimmed(p.SUMNAME);
}

// The name line if there is one, otherwise the surname.
QString recipientName(const Recipient& r)
{
    return rightTrimmed(r.NAME_01).isEmpty() ? rightTrimmed(r.SURNAME_1) : rightTrimmed(r.NAME_01);
}

// The summary count stays 0 here, since it is known only after the last payer; finish() fills it
// in.
RctDataT5 transmitterRecord(const Transmitter& t, const std::optional<Lookup>& country)
{
    RctDataT5 r;
    r.RCTTYPE = 905;
    r.FEDDATATYPE = t.FEDDATATYPE == u"1" ? QStringLiteral("O") : QStringLiteral("A");
    r.TRANSMITTERALPHA = QStringLiteral("MM");
    r.TRANSMITTERNUMERIC = t.FEDMMNUMBER;
    // toLongLong() gives 0 for a blank or non-numeric type.
    r.FEDTRANSMITTERTYPE = t.FEDTRANSMITTERTYPE.toLongLong();
    r.NAME01 = t.NAME01;
    r.NAME02 = t.NAME02;
    r.ADDR01 = t.ADDR01;
    r.ADDR02 = t.ADDR02;
    r.CITY = t.CITY;
    r.PROV = t.PROV;
    // A transmitter whose country has no lookup row is written as Canadian.
    r.COUNTRY_CODE = country ? country->ABBREVIATION : QStringLiteral("CAN");
    r.POSTCODE = Rules::compactPostalCode(t.POSTCODE);
    r.TECHNAME = t.TECHNAME;
    r.TECHPHONE = t.TECHPHONE;
    r.LANGCODE = t.LANGUAGEISFRENCH == u"1" ? QStringLiteral("F") : QStringLiteral("E");
    return r;
}

// The operator's contact, written for the payers that use it.
struct Contact {
    QString name;
    std::int64_t phone = 0;
};

// Fills in what is known before the slips are made. The amounts and the slip count are left at
// their initial values, and writeOldest() adds to them piece by piece.
RctSumsT5 summaryRecord(const Payer& p, const Contact& operatorContact)
{
    RctSumsT5 s;
    s.RCTTYPE = 381;
    s.SLIPNAME_01 = p.SLIPNAME_01;
    s.SLIPNAME_02 = p.SLIPNAME_02;
    s.FILERNAME_03 = p.FILERNAME_03;
    s.SLIPADDR_01 = p.SLIPADDR_01;
    s.SLIPADDR_02 = p.SLIPADDR_02;
    s.SLIPCITY = p.SLIPCITY;
    s.SLIPPROV = p.SLIPPROV;
    s.SLIPCOUNTRY_CODE = p.SLIPCOUNTRY_CODE;
    s.SLIPPCODE = Rules::compactPostalCode(p.SLIPPCODE);
    // Name and phone follow the same flag, so a payer's record never mixes its own contact with
    // the operator's.
    s.CONTACTNAME = p.CONTACTDEFAULT != 0 ? operatorContact.name : p.CONTACTNAME;
    s.CONTACTPHONE = p.CONTACTDEFAULT != 0 ? operatorContact.phone : p.CONTACTPHONE;
    s.BANKTRANSIT = Rules::zeroWhenBlank(p.BANKTRANSIT, 8);
    s.YEAR = p.YEAR.toLongLong();
    // The slips get their account number from this field, so that they and the summary carry the
    // same text.
    s.ACCTNUMT5 = Rules::accountNumber(p.ACCTNUMT5);
    s.OLVEXPAYERUSER_ID = p.USER_ID;
    s.OLVEXRCTDISKNUMBER = 1;
    return s;
}

// Expects a recipient type already checked: toInt() gives 0 for text that is no number, which the
// test below would take for a person.
RctSlipsT5 slipRecord(const Recipient& e, const Payer& p, const QString& account)
{
    RctSlipsT5 s;
    s.RCTTYPE = 180;
    s.SURNAME_1 = e.SURNAME_1;
    s.GIVEN_1 = e.GIVEN_1;
    s.INITIAL_1 = e.INITIAL_1;
    s.SURNAME_2 = e.SURNAME_2;
    s.GIVEN_2 = e.GIVEN_2;
    s.INITIAL_2 = e.INITIAL_2;
    // Persons have a SIN; the others keep their business number in the same field.
    if (e.RCPTTYPE.toInt() <= 2) {
        s.SIN_1 = e.SIN_1;
    } else {
        // The name lines are copied for types 3 to 5 only; for a person they stay empty and the
        // business number stays 0.
        s.BUSNUM_1 = e.SIN_1;
        s.NAME_01 = e.NAME_01;
        s.NAME_02 = e.NAME_02;
    }
    s.ADDR_01 = e.ADDR_01;
    s.ADDR_02 = e.ADDR_02;
    s.CITY = e.CITY;
    s.PROV = e.PROV;
    s.COUNTRY_CODE = e.COUNTRY_CODE;
    // Comparing three characters lets a blank-padded "CAN" match. Postal codes of other countries
    // are passed on as entered.
    s.PCODE = e.COUNTRY_CODE.left(3) == u"CAN" ? Rules::compactPostalCode(e.PCODE) : e.PCODE;
    s.PAYERACCTNUMT5 = account;
    s.BANKTRANSIT = Rules::zeroWhenBlank(e.BANKTRANSIT, 8);
    s.BANKACCOUNT = Rules::zeroWhenBlank(e.BANKACCOUNT, 12);
    s.DVDACTUAL_10 = e.DVDACTUAL_10;
    s.DVDTAXABLE_11 = e.DVDTAXABLE_11;
    s.FEDDVDTAXCR_12 = e.FEDDVDTAXCR_12;
    s.DVDACTUAL_24 = e.DVDACTUAL_24;
    s.DVDTAXABLE_25 = e.DVDTAXABLE_25;
    s.FEDDVDTAXCR_26 = e.FEDDVDTAXCR_26;
    s.CDNINTEREST = e.CDNINTEREST;
    s.CDNOTHERINC = e.CDNOTHERINC;
    s.FOREIGNGROSS = e.FOREIGNGROSS;
    s.FOREIGNTAX = e.FOREIGNTAX;
    s.CDNROYALTY = e.CDNROYALTY;
    s.CAPGAINS = e.CAPGAINS;
    s.ANNUITIES = e.ANNUITIES;
    s.REPORTCODE = QStringLiteral("O");
    s.RCPTTYPE = e.RCPTTYPE;
    s.PAYERCURRENCY_CODE = p.CURRENCY_CODE;
    return s;
}

// Exactly one character from 1 to 5: an empty type, "12" or "1" with a blank beside it is refused.
bool isRecipientType(const QString& type)
{
    return type.size() == 1 && type[0] >= u'1' && type[0] <= u'5';
}

// The usual number of recipients in a piece, unless the run's split sets another: 2500 recipients
// make pieces of 1000, 1000 and 500.
constexpr int kSlipsAPiece = 1000;

// A payer whose slips are being made: its summary adds up their pieces as they come back.
struct PayerTotals {
    Payer payer;
    // Starts as summaryRecord() made it and grows as the pieces are written.
    RctSumsT5 sums;
};

// The recipients of one payer whose AUTOINC is in a range, made into "180" records on a worker.
struct SlipPiece {
    // Shared by the payer's pieces and const, so several workers can read it at once without a
    // copy each.
    std::shared_ptr<const Payer> payer;
    QString account; // the payer's account number as the records write it
    // Both ends of the key range belong to the piece.
    std::int32_t first = 0;
    std::int32_t last = 0;
    // Handed back with the records for the job's thread, the only one that touches it.
    std::shared_ptr<PayerTotals> totals;
    // Tells the job's thread that the payer's summary can follow this piece.
    bool lastOfPayer = false;
};

// What a worker hands back for one piece. The records are filled in only when the piece was
// neither refused nor failed in reading, so both flags must be looked at first.
struct SlipRecords {
    std::shared_ptr<PayerTotals> totals;
    bool lastOfPayer = false;
    QByteArray records;
    // This piece's sums, in the order of kSlipAmounts.
    Money amounts[std::size(kSlipAmounts)];
    int slips = 0;
    // A slip refused: the recipient and why.
    bool refused = false;
    QString recipient;
    QString why;
    // A failed read: its messages, shown when the job reaches the piece, and its error.
    bool readFailed = false;
    std::vector<HeldSink::Held> messages;
    QString storeError;
};

// The slips of pieces, on one worker thread with a connection of its own: each checked against
// the XML it will become, then encoded as the work file holds it.
class SlipPieceMaker {
public:
    // The names of the job's dictionary; its scratch file goes in the job's working folder.
    SlipPieceMaker(const NameVariables& names, const QString& workFolder)
        : m_d(inFolder(workFolder), m_sink)
    {
        // Taking over the job's names makes this dictionary open the same files as the job's own.
        for (const auto& [variable, value] : names)
            m_d.setName(variable, value);
        // This XML writer serves to test values, not to write the filing's XML file.
        m_check.checkOnly();
    }

    SlipRecords make(const SlipPiece& piece)
    {
        SlipRecords out;
        out.totals = piece.totals;
        out.lastOfPayer = piece.lastOfPayer;
        if (!m_recipients) {
            // The file is opened with the first piece and not in the constructor, so that a
            // failure travels back as a result and is reported in its turn. The reader is then
            // kept for later pieces.
            if (!m_d.recipient.useFile())
                return readFailed(out);
            m_recipients.emplace(m_d);
        }
        m_out.collect();
        const bool read =
            m_recipients->forEach(piece.payer->AUTOINC, piece.first, piece.last,
                                  [&](const Recipient& e) { return slip(e, piece, out); });
        // Looked at before the read result: slip() also returns false to stop the reading at a
        // refused recipient, and that must not be reported as a failed read.
        if (out.refused)
            return out;
        if (!read)
            return readFailed(out);
        // The piece's records leave as one block, which the job's thread appends without encoding
        // them again.
        out.records = m_out.takeBytes();
        return out;
    }

private:
    static FileNames inFolder(const QString& workFolder)
    {
        FileNames n;
        n.programPath = workFolder;
        return n;
    }
    bool slip(const Recipient& e, const SlipPiece& piece, SlipRecords& out)
    {
        // The type comes first because slipRecord() depends on it.
        if (!isRecipientType(e.RCPTTYPE))
            return refuse(e, out,
                          QStringLiteral("EMP:RCPTTYPE: \"%1\" is not a recipient type (1 to 5)")
                              .arg(e.RCPTTYPE));
        const RctSlipsT5 s = slipRecord(e, *piece.payer, piece.account);
        // Tested as XML now, so a value that cannot be sent stops the run here, with payer and
        // recipient named, and not in the later XML step.
        if (!T5Xml::slip(m_check, s, false))
            return refuse(e, out, m_check.errorText());
        if (!m_out.write(RctSlipsT5::layout(), s))
            return refuse(e, out, m_out.error().text());
        // Amounts and count grow only after the record was written, so they match the bytes handed
        // back.
        for (size_t i = 0; i < std::size(kSlipAmounts); ++i)
            out.amounts[i] += s.*kSlipAmounts[i];
        ++out.slips;
        return true;
    }
    static bool refuse(const Recipient& e, SlipRecords& out, const QString& why)
    {
        // Returns false so that the caller can pass it straight on and end the reading.
        out.refused = true;
        out.recipient = recipientName(e);
        out.why = why;
        return false;
    }
    SlipRecords& readFailed(SlipRecords& out)
    {
        out.readFailed = true;
        // The messages were held by this worker's own sink. They are handed over to be shown by
        // the job's thread when this piece's turn comes.
        out.storeError = m_d.lastError().errorText;
        out.messages = m_sink.take();
        return out;
    }

    // Declared before the dictionary that is built with it, as the dictionary is before the reader
    // that uses it: members are constructed in this order and destroyed in reverse.
    HeldSink m_sink;
    DataDictionary m_d;
    std::optional<SlipRecipients> m_recipients;
    XmlLineWriter m_check{FlatEncoding::Windows1252};
    FixedRecordWriter m_out{RctDataT5::Length, FlatEncoding::Windows1252};
};

} // namespace

// Encodes one record into a byte array instead of a file, for records that go to two files or
// replace an earlier one. The values are collected in layout order into the caller's scratch
// vector, which is reused between calls. False means that e holds the reason.
template <class R>
bool encodeRecord(const FlatRecord& places, const Layout<R>& l, const R& r, FlatCodec& codec,
                  std::vector<FieldValue>& scratch, QByteArray& out, FlatError& e)
{
    scratch.resize(l.fieldCount());
    for (int i = 0; i < l.fieldCount(); ++i)
        scratch[i] = l.get(r, i);
    FlatValues view;
    return places.view(scratch, view, e) && places.encode(view, codec, out, e);
}

// The state of one run, created anew by run(). Its steps return false after setting the failure
// outcome, so a caller only has to return it.
struct RevCanMakeFile::Impl {
    RevCanMakeFile& run;
    QString workDir;
    FixedRecordWriter dataOut{RctDataT5::Length, FlatEncoding::Windows1252};
    FixedRecordWriter slipOut{RctDataT5::Length, FlatEncoding::Windows1252};
    FixedRecordWriter sumsOut{RctSumsT5::Length, FlatEncoding::Windows1252};
    XmlLineWriter check{FlatEncoding::Windows1252};
    FlatCodec codec{FlatEncoding::Windows1252};
    const FlatRecord headPlaces{RctDataT5::layout().info()};
    const FlatRecord sumsPlaces{RctSumsT5::layout().info()};
    QByteArray bytes;
    std::vector<FieldValue> scratch;
    // Kept after it is written, because finish() writes it a second time with the count.
    RctDataT5 head;
    JobOutcome failure;
    std::optional<SlipRecipients> recipients; // once the files are open
    // The slips are made on the workers, a piece at a time, and written here in order.
    std::optional<OrderedWork<SlipPieceMaker, SlipRecords>> work;
    // The keys of the payer at hand; the vector is reused from payer to payer.
    std::vector<std::int32_t> keys;

    Impl(RevCanMakeFile& r, QString dir) : run(r), workDir(std::move(dir)) { check.checkOnly(); }

    // Shows the message and keeps its lines as the outcome. The constant false lets a check end
    // with "return refuse(...)".
    bool refuse(const QString& payer, const QString& recipient, const QString& why)
    {
        const OwnMessage m = FilingMessages::valueRefused(run.m_language, payer, recipient, why);
        run.m_d.sink().show(m);
        failure = JobOutcome::failed(m.lines());
        return false;
    }
    bool notWritten(const QString& file, const FlatError& e)
    {
        const OwnMessage m = FilingMessages::fileNotWritten(run.m_language, file, e.text());
        run.m_d.sink().show(m);
        failure = JobOutcome::failed(m.lines());
        return false;
    }
    // A failure of the store, reported by the dictionary already.
    bool storeFailed()
    {
        failure = JobOutcome::failed(run.m_d.lastError().errorText);
        return false;
    }

    Contact operatorContact()
    {
        Contact c;
        if (const auto u = run.m_d.users.get(run.m_user)) {
            // Cut to 22 characters, the width of the contact name in the summary record. An
            // operator without a record leaves the name empty and the phone 0.
            c.name = (rightTrimmed(u->CONTACTGIVENNAME) + u' ' + u->CONTACTSURNAME).left(22);
            c.phone = u->CONTACTPHONE;
        }
        return c;
    }

    // Reads the operator's tags for this job completely before the first payer is handled. The
    // user and the job code must be in the record before set() starts the reading.
    std::vector<TagFile> tagRows(bool& ok)
    {
        auto& tags = run.m_d.tagFile;
        std::vector<TagFile> rows;
        tags.clearRecord();
        tags.rec().USR = run.m_user;
        tags.rec().TBL = static_cast<std::int16_t>(JobRevCanXml);
        tags.set(TagFile::PAYERKEY, 2);
        while (tags.next())
            rows.push_back(tags.rec());
        // The loop ends in the same way after the last row and after an error. With an error the
        // rows may be incomplete, so the caller must look at ok before using them.
        ok = run.m_d.lastError().message == 0;
        return rows;
    }

    bool open();
    bool transmitter();
    // Gives the pieces of the payer's slips, writing the oldest while too many are in hand.
    bool payer(const Payer& p, const Contact& contact);
    // Writes the slips of the oldest piece, and the payer's summary after its last.
    bool writeOldest();
    bool writeAll();
    bool summary(PayerTotals& t);
    bool finish();
};

bool RevCanMakeFile::Impl::open()
{
    const QString files[] = {dataFile(workDir), slipFile(workDir), sumsFile(workDir)};
    // Last run's files go first: a run that fails leaves none of them behind.
    for (const QString& f : files)
        QFile::remove(f);
    // In the order of the file names above, since one index serves both.
    FixedRecordWriter* writers[] = {&dataOut, &slipOut, &sumsOut};
    for (int i = 0; i < 3; ++i)
        if (!writers[i]->open(files[i]))
            return notWritten(files[i], writers[i]->error());
    auto& d = run.m_d;
    if (!d.lookup.useFile() || !d.recipient.open() || !d.tagFile.open() ||
        !d.transmitter.useFile() || !d.users.useFile())
        return storeFailed();
    recipients.emplace(d);
    const NameVariables names = d.names();
    using Work = OrderedWork<SlipPieceMaker, SlipRecords>;
    // The names and the folder are copied into the factory, so a worker builds its own dictionary
    // and does not use the job's. The thread count follows the cores unless the split gives one.
    work.emplace(run.m_split.threadsOr(Work::threadsForCores()), [names, folder = workDir] {
        return std::make_unique<SlipPieceMaker>(names, folder);
    });
    return true;
}

bool RevCanMakeFile::Impl::transmitter()
{
    auto& d = run.m_d;
    const auto t = readTransmitter(d.transmitter);
    if (!t) {
        // A missing record and a failed read both give no transmitter; the error number tells them
        // apart, and only the first needs a message from here.
        if (d.lastError().message != 0)
            return storeFailed();
        const OwnMessage m = FilingMessages::transmitterMissing(run.m_language);
        d.sink().show(m);
        failure = JobOutcome::failed(m.lines());
        return false;
    }
    if (t->FEDMMNUMBER == 0) {
        const OwnMessage m = FilingMessages::transmitterNumberMissing(run.m_language);
        d.sink().show(m);
        failure = JobOutcome::failed(m.lines());
        return false;
    }
    // Looked up after the refusals, for the abbreviation the record carries.
    const auto country = d.lookup.get(t->PDL_COUNTRY);
    head = transmitterRecord(*t, country);
    const QString who = rightTrimmed(t->NAME01);
    const QString transmitterText = who.isEmpty() ? QStringLiteral("-") : who;
    if (!T5Xml::header(check, head, u"00000000"))
        return refuse(transmitterText, {}, check.errorText());
    // This has to be the first record written, since finish() rewrites record 0.
    if (!dataOut.write(RctDataT5::layout(), head))
        return refuse(transmitterText, {}, dataOut.error().text());
    return true;
}

bool RevCanMakeFile::Impl::payer(const Payer& p, const Contact& contact)
{
    if (!recipients->keys(p.AUTOINC, keys))
        return storeFailed();
    // A payer without recipients has no slips, and so no summary.
    if (keys.empty())
        return true;
    auto totals = std::make_shared<PayerTotals>(PayerTotals{p, summaryRecord(p, contact)});
    const auto payer = std::make_shared<const Payer>(p);
    // Limits the finished slips waiting in memory. With 4 workers 8 pieces may be pending; giving
    // a ninth makes this thread write the oldest before it goes on.
    const int inHand = 2 * work->threads();
    const auto pieceSize = static_cast<size_t>(run.m_split.pieceOr(kSlipsAPiece));
    for (size_t at = 0; at < keys.size(); at += pieceSize) {
        const size_t next = at + pieceSize;
        const bool last = next >= keys.size();
        // A range reaches to just before the next piece's first key, and the last one to the
        // largest key. With keys 5, 8 and 12 and two to a piece, the ranges are 5 to 11 and 12 to
        // the maximum. This needs the keys in ascending order; otherwise ranges would overlap or
        // miss recipients.
        SlipPiece piece{payer,    totals->sums.ACCTNUMT5,
                        keys[at], last ? std::numeric_limits<std::int32_t>::max() : keys[next] - 1,
                        totals,   last};
        // The piece is captured by value, because the worker may start on it after this loop has
        // moved on.
        work->give([piece](SlipPieceMaker& m) { return m.make(piece); });
        while (work->pending() > inHand)
            if (!writeOldest())
                return false;
    }
    return true;
}

bool RevCanMakeFile::Impl::writeOldest()
{
    // Results come back in the order the pieces were given. The slips therefore keep their order
    // in the file, and of several bad recipients the first in that order is reported, whichever
    // worker finished first.
    const SlipRecords r = work->take();
    PayerTotals& t = *r.totals;
    if (r.refused)
        return refuse(payerName(t.payer), r.recipient, r.why);
    if (r.readFailed) {
        // The worker's held messages reach the operator here, on the job's thread.
        HeldSink::showOn(run.m_d.sink(), r.messages);
        failure = JobOutcome::failed(r.storeError);
        return false;
    }
    if (!dataOut.append(r.records))
        return notWritten(dataFile(workDir), dataOut.error());
    // No lock is needed for the totals: workers pass the pointer along but leave its contents
    // alone.
    for (size_t i = 0; i < std::size(kSumAmounts); ++i)
        t.sums.*kSumAmounts[i] += r.amounts[i];
    t.sums.NUMBERSLIPS += r.slips;
    // Earlier pieces end here with true; the last one goes on to the summary, so it lands directly
    // after the payer's slips.
    return !r.lastOfPayer || summary(t);
}

// Empties the queue once the last payer was given, when up to twice the thread count of pieces can
// still be waiting.
bool RevCanMakeFile::Impl::writeAll()
{
    while (work->pending() > 0)
        if (!writeOldest())
            return false;
    return true;
}

bool RevCanMakeFile::Impl::summary(PayerTotals& t)
{
    const RctSumsT5& sums = t.sums;
    // A payer without slips has no summary either.
    if (sums.NUMBERSLIPS == 0)
        return true;
    FlatError e;
    if (!T5Xml::summary(check, sums))
        return refuse(payerName(t.payer), {}, check.errorText());
    // Encoded once for both files, so the summary in the data file and the one kept for the
    // reports cannot differ.
    if (!encodeRecord(sumsPlaces, RctSumsT5::layout(), sums, codec, scratch, bytes, e))
        return refuse(payerName(t.payer), {}, e.text());
    if (!sumsOut.writeRecord(bytes))
        return notWritten(sumsFile(workDir), sumsOut.error());
    // The data file takes the first 672 of the 772 bytes, as its records share one length; the
    // tail for the reports is left off.
    if (!dataOut.writeRecord(QByteArrayView(bytes).first(RctDataT5::Length)))
        return notWritten(dataFile(workDir), dataOut.error());
    // Counted after both writes succeeded; the transmitter record reports this number.
    ++run.m_summaries;
    return true;
}

bool RevCanMakeFile::Impl::finish()
{
    FlatError e;
    // Must follow writeAll(), as the pieces still waiting may add summaries.
    head.SUMMARYCOUNT = run.m_summaries;
    if (!encodeRecord(headPlaces, RctDataT5::layout(), head, codec, scratch, bytes, e))
        return refuse(rightTrimmed(head.NAME01), {}, e.text());
    // Pads a shorter encoding with blanks to the full 672 bytes, so the rewrite covers exactly the
    // first record. A full one gains nothing.
    bytes.append(RctDataT5::Length - bytes.size(), ' ');
    if (!dataOut.rewriteRecord(0, bytes))
        return notWritten(dataFile(workDir), dataOut.error());
    const std::pair<FixedRecordWriter*, QString> files[] = {{&dataOut, dataFile(workDir)},
                                                            {&slipOut, slipFile(workDir)},
                                                            {&sumsOut, sumsFile(workDir)}};
    // The files are committed here and nowhere else, so a run that failed earlier has committed
    // none of them. The pairing with the names lets a failure name the right file.
    for (const auto& [writer, name] : files)
        if (!writer->commit())
            return notWritten(name, writer->error());
    return true;
}

QString RevCanMakeFile::dataFile(const QString& workDir)
{
    return QDir(workDir).filePath(QStringLiteral("T5RCTTAX.001"));
}

QString RevCanMakeFile::slipFile(const QString& workDir)
{
    return QDir(workDir).filePath(QStringLiteral("RCSlipT5"));
}

QString RevCanMakeFile::sumsFile(const QString& workDir)
{
    return QDir(workDir).filePath(QStringLiteral("RCSumsT5"));
}

RevCanMakeFile::RevCanMakeFile(DataDictionary& d, std::int32_t user, Language language)
    : m_d(d), m_user(user), m_language(language)
{
}

JobOutcome RevCanMakeFile::run(const Cancelled& cancelled, const Progress& progress)
{
    // Reset so that a second run on the same object does not count the first one's summaries.
    m_summaries = 0;
    Impl run(*this, m_d.name(QStringLiteral("ProgramPath")));
    // The files must be open before the transmitter is read and its record written.
    if (!run.open() || !run.transmitter())
        return run.failure;
    const Contact contact = run.operatorContact();
    bool read = false;
    const std::vector<TagFile> rows = run.tagRows(read);
    if (!read) {
        run.storeFailed();
        return run.failure;
    }
    const auto total = static_cast<std::int64_t>(rows.size());
    std::int64_t done = 0;
    bool stopped = false;
    for (const TagFile& row : rows) {
        // Asked between payers, so a payer is handed out whole or not at all. The ones already
        // given are still written and the files finished with a matching count.
        if (cancelled()) {
            stopped = true;
            break;
        }
        progress(done, total);
        const auto p = m_d.payer.get(row.PAYERAUTOINC);
        if (!p && m_d.lastError().message != 0) {
            // Copied before report() is called, so the call is not handed parts of an error it
            // might change.
            const StoreError e = m_d.lastError(); // read quietly: shown here
            m_d.report(e.message, e.file, e.errorText);
            run.storeFailed();
            return run.failure;
        }
        // A payer deleted since it was tagged has nothing to file.
        if (p && !run.payer(*p, contact))
            return run.failure;
        // A deleted payer counts as done too, so the progress still reaches the total.
        ++done;
    }
    // Comes before finish(), which needs the final count, and runs after a cancel as well.
    if (!run.writeAll())
        return run.failure;
    // After a cancel at the third of five payers this reports 2 of 5, not a full bar.
    progress(done, total);
    if (!run.finish())
        return run.failure;
    // A cancelled run is reported as such although its work files are complete for the payers it
    // reached; federalFiling() then leaves out the XML step.
    return stopped ? JobOutcome::cancelled() : JobOutcome::completed();
}

} // namespace qb
