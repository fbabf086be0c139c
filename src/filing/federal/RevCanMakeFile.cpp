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

#include <QDir>
#include <QFile>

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
constexpr Money RctSumsT5::*kSumAmounts[] = {
    &RctSumsT5::DVDACTUAL_10, &RctSumsT5::DVDTAXABLE_11, &RctSumsT5::FEDDVDTAXCR_12,
    &RctSumsT5::DVDACTUAL_24, &RctSumsT5::DVDTAXABLE_25, &RctSumsT5::FEDDVDTAXCR_26,
    &RctSumsT5::CDNINTEREST,  &RctSumsT5::CDNOTHERINC,   &RctSumsT5::FOREIGNGROSS,
    &RctSumsT5::FOREIGNTAX,   &RctSumsT5::CDNROYALTY,    &RctSumsT5::CAPGAINS,
    &RctSumsT5::ANNUITIES};
static_assert(std::size(kSlipAmounts) == std::size(kSumAmounts));

QString payerName(const Payer& p)
{
    return rightTrimmed(p.SUMNAME).isEmpty() ? rightTrimmed(p.SLIPNAME_01)
                                             : rightTrimmed(p.SUMNAME);
}

QString recipientName(const Recipient& r)
{
    return rightTrimmed(r.NAME_01).isEmpty() ? rightTrimmed(r.SURNAME_1) : rightTrimmed(r.NAME_01);
}

RctDataT5 transmitterRecord(const Transmitter& t, const std::optional<Lookup>& country)
{
    RctDataT5 r;
    r.RCTTYPE = 905;
    r.FEDDATATYPE = t.FEDDATATYPE == u"1" ? QStringLiteral("O") : QStringLiteral("A");
    r.TRANSMITTERALPHA = QStringLiteral("MM");
    r.TRANSMITTERNUMERIC = t.FEDMMNUMBER;
    r.FEDTRANSMITTERTYPE = t.FEDTRANSMITTERTYPE.toLongLong();
    r.NAME01 = t.NAME01;
    r.NAME02 = t.NAME02;
    r.ADDR01 = t.ADDR01;
    r.ADDR02 = t.ADDR02;
    r.CITY = t.CITY;
    r.PROV = t.PROV;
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
    s.CONTACTNAME = p.CONTACTDEFAULT != 0 ? operatorContact.name : p.CONTACTNAME;
    s.CONTACTPHONE = p.CONTACTDEFAULT != 0 ? operatorContact.phone : p.CONTACTPHONE;
    s.BANKTRANSIT = Rules::zeroWhenBlank(p.BANKTRANSIT, 8);
    s.YEAR = p.YEAR.toLongLong();
    s.ACCTNUMT5 = Rules::accountNumber(p.ACCTNUMT5);
    s.OLVEXPAYERUSER_ID = p.USER_ID;
    s.OLVEXRCTDISKNUMBER = 1;
    return s;
}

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
        s.BUSNUM_1 = e.SIN_1;
        s.NAME_01 = e.NAME_01;
        s.NAME_02 = e.NAME_02;
    }
    s.ADDR_01 = e.ADDR_01;
    s.ADDR_02 = e.ADDR_02;
    s.CITY = e.CITY;
    s.PROV = e.PROV;
    s.COUNTRY_CODE = e.COUNTRY_CODE;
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

bool isRecipientType(const QString& type)
{
    return type.size() == 1 && type[0] >= u'1' && type[0] <= u'5';
}

} // namespace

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
    RctDataT5 head;
    JobOutcome failure;
    std::optional<SlipRecipients> recipients; // once the files are open

    Impl(RevCanMakeFile& r, QString dir) : run(r), workDir(std::move(dir)) { check.checkOnly(); }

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
            c.name = (rightTrimmed(u->CONTACTGIVENNAME) + u' ' + u->CONTACTSURNAME).left(22);
            c.phone = u->CONTACTPHONE;
        }
        return c;
    }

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
        ok = run.m_d.lastError().message == 0;
        return rows;
    }

    bool open();
    bool transmitter();
    bool payer(const Payer& p, const Contact& contact);
    bool finish();
};

bool RevCanMakeFile::Impl::open()
{
    const QString files[] = {dataFile(workDir), slipFile(workDir), sumsFile(workDir)};
    // Last run's files go first: a run that fails leaves none of them behind.
    for (const QString& f : files)
        QFile::remove(f);
    FixedRecordWriter* writers[] = {&dataOut, &slipOut, &sumsOut};
    for (int i = 0; i < 3; ++i)
        if (!writers[i]->open(files[i]))
            return notWritten(files[i], writers[i]->error());
    auto& d = run.m_d;
    if (!d.lookup.useFile() || !d.recipient.open() || !d.tagFile.open() ||
        !d.transmitter.useFile() || !d.users.useFile())
        return storeFailed();
    recipients.emplace(d);
    return true;
}

bool RevCanMakeFile::Impl::transmitter()
{
    auto& d = run.m_d;
    const auto t = readTransmitter(d.transmitter);
    if (!t) {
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
    const auto country = d.lookup.get(t->PDL_COUNTRY);
    head = transmitterRecord(*t, country);
    const QString who = rightTrimmed(t->NAME01);
    const QString transmitterText = who.isEmpty() ? QStringLiteral("-") : who;
    if (!T5Xml::header(check, head, u"00000000"))
        return refuse(transmitterText, {}, check.errorText());
    if (!dataOut.write(RctDataT5::layout(), head))
        return refuse(transmitterText, {}, dataOut.error().text());
    return true;
}

bool RevCanMakeFile::Impl::payer(const Payer& p, const Contact& contact)
{
    RctSumsT5 sums = summaryRecord(p, contact);
    bool refused = false;
    const bool read = recipients->forEach(p.AUTOINC, [&](const Recipient& e) {
        if (!isRecipientType(e.RCPTTYPE)) {
            refused = true;
            return refuse(payerName(p), recipientName(e),
                          QStringLiteral("EMP:RCPTTYPE: \"%1\" is not a recipient type (1 to 5)")
                              .arg(e.RCPTTYPE));
        }
        const RctSlipsT5 slip = slipRecord(e, p, sums.ACCTNUMT5);
        refused = !T5Xml::slip(check, slip, false) || !dataOut.write(RctSlipsT5::layout(), slip);
        if (refused)
            return refuse(payerName(p), recipientName(e),
                          check.error().isError() ? check.errorText() : dataOut.error().text());
        for (size_t i = 0; i < std::size(kSlipAmounts); ++i)
            sums.*kSumAmounts[i] += slip.*kSlipAmounts[i];
        ++sums.NUMBERSLIPS;
        return true;
    });
    if (refused)
        return false;
    if (!read)
        return storeFailed();
    // A payer without slips has no summary either.
    if (sums.NUMBERSLIPS == 0)
        return true;
    FlatError e;
    if (!T5Xml::summary(check, sums))
        return refuse(payerName(p), {}, check.errorText());
    if (!encodeRecord(sumsPlaces, RctSumsT5::layout(), sums, codec, scratch, bytes, e))
        return refuse(payerName(p), {}, e.text());
    if (!sumsOut.writeRecord(bytes))
        return notWritten(sumsFile(workDir), sumsOut.error());
    if (!dataOut.writeRecord(QByteArrayView(bytes).first(RctDataT5::Length)))
        return notWritten(dataFile(workDir), dataOut.error());
    ++run.m_summaries;
    return true;
}

bool RevCanMakeFile::Impl::finish()
{
    FlatError e;
    head.SUMMARYCOUNT = run.m_summaries;
    if (!encodeRecord(headPlaces, RctDataT5::layout(), head, codec, scratch, bytes, e))
        return refuse(rightTrimmed(head.NAME01), {}, e.text());
    bytes.append(RctDataT5::Length - bytes.size(), ' ');
    if (!dataOut.rewriteRecord(0, bytes))
        return notWritten(dataFile(workDir), dataOut.error());
    const std::pair<FixedRecordWriter*, QString> files[] = {{&dataOut, dataFile(workDir)},
                                                            {&slipOut, slipFile(workDir)},
                                                            {&sumsOut, sumsFile(workDir)}};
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
    m_summaries = 0;
    Impl run(*this, m_d.name(QStringLiteral("ProgramPath")));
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
        if (cancelled()) {
            stopped = true;
            break;
        }
        progress(done, total);
        const auto p = m_d.payer.get(row.PAYERAUTOINC);
        if (!p && m_d.lastError().message != 0) {
            const StoreError e = m_d.lastError(); // read quietly: shown here
            m_d.report(e.message, e.file, e.errorText);
            run.storeFailed();
            return run.failure;
        }
        // A payer deleted since it was tagged has nothing to file.
        if (p && !run.payer(*p, contact))
            return run.failure;
        ++done;
    }
    progress(done, total);
    if (!run.finish())
        return run.failure;
    return stopped ? JobOutcome::cancelled() : JobOutcome::completed();
}

} // namespace qb
