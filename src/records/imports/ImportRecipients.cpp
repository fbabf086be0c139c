/*
 * Turns the lines of a firm's export file into recipients of one payer, in batches that commit
 * together with the payer's counters. For a line with values, run() has the format map the record,
 * then fixUp() builds names and checks numbers, and lookUp() resolves province and country from
 * the PROV that fixUp() has cleaned. The open transaction, the pending counts and the report must
 * move in step: commit() settles all three, while storeFailed() gives up the open batch. A
 * rejected line goes to the report and the loop carries on.
 */
#include "records/imports/ImportRecipients.h"

#include "core/checks/IdChecks.h"
#include "core/checks/PayerRequired.h"
#include "core/data/DataDictionary.h"
#include "core/lookup/CountryOfProvince.h"
#include "platform/Text.h"
#include "records/imports/ImportEndReport.h"
#include "records/payers/PayerChanges.h"
#include "records/recipients/ApplySlipFlag.h"
#include "records/recipients/ComputeDividends.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace qb {

namespace {

constexpr int kNameWidth = 45;

// Capital letters at positions 0, 2 and 4, digits at 1, 3 and 5, as in "K1A0B1". Lower case does
// not match, so the code must already be upper case, as ImportValues::cityLine() leaves it.
bool isCanadianPattern(const QString& s)
{
    if (s.size() != 6)
        return false;
    for (int i = 0; i < 6; ++i) {
        const QChar c = s[i];
        const bool letter = c >= u'A' && c <= u'Z';
        const bool digit = c >= u'0' && c <= u'9';
        if (i % 2 == 0 ? !letter : !digit)
            return false;
    }
    return true;
}

} // namespace

ImportRecipients::ImportRecipients(const ImportFormat& format, ImportSnapshot snapshot)
    : m_format(format), m_snapshot(std::move(snapshot))
{
}

QString ImportRecipients::personName(const QString& surname, const QString& given,
                                     const QString& initial)
{
    // Without a given name the surname stands alone, with no comma, and an initial is dropped.
    if (rightTrimmed(given).isEmpty())
        return rightTrimmed(surname).left(kNameWidth);
    // "SMITH", "JOHN" and "A" give "SMITH, JOHN A"; the outer trim removes the blank left over
    // when the initial is empty.
    return rightTrimmed(rightTrimmed(surname) + QStringLiteral(", ") + rightTrimmed(given) + u' ' +
                        rightTrimmed(initial))
        .left(kNameWidth);
}

QString ImportRecipients::postalCode(const QString& code)
{
    const QString c = rightTrimmed(code);
    // "K1A0B1" becomes "K1A 0B1". A code that already has its blank is seven characters long and
    // passes unchanged, as does a code of another shape.
    return isCanadianPattern(c) ? c.left(3) + u' ' + c.mid(3) : c;
}

// The match is exact, so "PQ " or "pq" would pass unchanged; fixUp() trims first. It must run
// before lookUp(), which searches by the resulting code.
QString ImportRecipients::provinceCode(const QString& code)
{
    if (code == u"PQ")
        return QStringLiteral("QC");
    if (code == u"LB" || code == u"NF")
        return QStringLiteral("NL");
    return code;
}

bool ImportRecipients::checkedId(const ImportId& id, MessageSink& sink) const
{
    // -1 marks a text that cannot be a number; testing the sign first keeps it away from
    // ValidateSinGst().
    if (id.value >= 0 && ValidateSinGst(id.value))
        return true;
    sink.show(invalidIdMessage(IdKind::SinGst, m_snapshot.language));
    return false;
}

bool ImportRecipients::fixUp(Recipient& r, const ImportFixups& f, const Payer& payer,
                             MessageSink& sink, QStringList& notes, QString& why) const
{
    // Overwrites NAME_01, so a format that fills that field itself must turn name1 off.
    if (f.name1)
        r.NAME_01 = personName(r.SURNAME_1, r.GIVEN_1, r.INITIAL_1);
    if (f.name2)
        r.NAME_02 = personName(r.SURNAME_2, r.GIVEN_2, r.INITIAL_2);
    r.PCODE = postalCode(r.PCODE);
    // A number refused is stored as 0 and the line goes on; the report says which it was.
    const auto checked = [&](const ImportId& id, const char* which) -> std::int32_t {
        // The narrowing below loses nothing: plainId() and digitsOf() give at most 999999999,
        // under the 32-bit limit of 2147483647.
        if (checkedId(id, sink))
            return static_cast<std::int32_t>(id.value);
        notes << QStringLiteral("%1 \"%2\" is not valid: stored as 0").arg(which, id.text);
        return 0;
    };
    if (f.checkSin1)
        r.SIN_1 = checked(f.sin1, "SIN");
    if (f.checkSin2)
        r.SIN_2 = checked(f.sin2, "second SIN");
    // Unlike a refused number, a dividend problem rejects the whole line, and its text goes to
    // `why` instead of the sink.
    if (const auto problem = computeDividends(r, payer.YEAR, m_snapshot.language)) {
        why = messageLines(problem->message.text);
        return false;
    }
    applySlipFlag(r);
    r.PROV = provinceCode(rightTrimmed(r.PROV));
    return true;
}

std::int32_t ImportRecipients::lookupId(DataDictionary& d, int topic, const QString& code) const
{
    // Cleared first so that nothing from the previous lookup stays in the record beside the two
    // key fields.
    d.lookup.clearRecord();
    d.lookup.rec().TOPIC = topic;
    d.lookup.rec().ABBREVIATION = code;
    return d.lookup.tryFetch(Lookup::Key_Code) ? d.lookup.rec().AUTOINC : 0;
}

void ImportRecipients::lookUp(DataDictionary& d, Recipient& r, QStringList& notes)
{
    // Unknown codes are cached too, with province 0: a repeat costs no second search, yet its line
    // still gets its note.
    auto it = m_places.find(r.PROV);
    if (it == m_places.end()) {
        Place p;
        // "ZZ" skips the file and counts as not known, so it ends as BC like other unknown codes.
        p.province = r.PROV == u"ZZ" ? 0 : lookupId(d, LookupTopic::ProvState, r.PROV);
        if (p.province != 0) {
            p.country = countryOfProvince(d.lookup, r.PROV).code;
            p.countryId = lookupId(d, LookupTopic::Country, p.country);
        }
        it = m_places.emplace(r.PROV, p).first;
    }
    const Place& p = it->second;
    if (p.province == 0) {
        // Built before PROV is overwritten, so the note shows the code that was looked up.
        notes << QStringLiteral("province \"%1\" is not known: stored as BC").arg(r.PROV);
        r.PROV = QStringLiteral("BC");
        r.PDL_PROV = LookupId::BC;
        r.COUNTRY_CODE = QStringLiteral("CAN");
        r.PDL_COUNTRY = LookupId::CAN;
        return;
    }
    r.PDL_PROV = p.province;
    r.COUNTRY_CODE = p.country;
    r.PDL_COUNTRY = p.countryId;
    // The province is known but its country has no id: the province stays, and the country alone
    // falls back to CAN, without a note.
    if (r.PDL_COUNTRY == 0) {
        r.COUNTRY_CODE = QStringLiteral("CAN");
        r.PDL_COUNTRY = LookupId::CAN;
    }
}

JobOutcome ImportRecipients::run(MessageSink& sink, const std::function<bool()>& cancelled,
                                 const std::function<void(std::int64_t)>& progress)
{
    DataDictionary d(m_snapshot.names, sink);
    if (!d.lookup.open() || !d.payer.open() || !d.recipient.open())
        return JobOutcome::failed(QString());
    const std::optional<Payer> payer =
        m_snapshot.payer == 0 ? std::nullopt : d.payer.get(m_snapshot.payer);
    if (!payer) {
        const OwnMessage m = payerRequiredMessage(m_snapshot.language);
        sink.show(m);
        return JobOutcome::failed(m.title);
    }
    const QString path = QDir(m_snapshot.names.programPath).filePath(m_format.fileName());
    const std::unique_ptr<FlatReader> in = m_format.reader();
    if (!QFileInfo::exists(path) || !in->open(path)) {
        const bool french = m_snapshot.language == Language::French;
        const OwnMessage m{
            french ? QStringLiteral("Fichier d'importation introuvable")
                   : QStringLiteral("Import file not found"),
            (french ? QStringLiteral("Le fichier %1 n'est pas dans le dossier|%2")
                    : QStringLiteral("The file %1 is not in the folder|%2"))
                .arg(m_format.fileName(), QDir::toNativeSeparators(m_snapshot.names.programPath)),
            MessageIcon::Exclamation};
        sink.show(m);
        return JobOutcome::failed(messageLines(m.text));
    }

    ImportEndReport report(m_snapshot.language);
    // Empty while no batch is open. The first recipient ready to insert fills it, so lines skipped
    // or rejected before that take no write lock.
    std::optional<Dictionary::Transaction> tx;
    // The counters of a batch's inserts move once, in the batch's transaction, before it commits.
    std::int64_t onFile = 0, t5 = 0;
    const auto commit = [&] {
        // A zero count leaves its counter alone. If an update fails, tx->commit() is not reached
        // and the batch's inserts go with it.
        const bool moved =
            (onFile == 0 || d.payer.addToCounter(m_snapshot.payer, &Payer::NUMBERONFILE, onFile)) &&
            (t5 == 0 || d.payer.addToCounter(m_snapshot.payer, &Payer::NUMBERSLIPST5, t5));
        const bool counted = onFile != 0 || t5 != 0;
        onFile = t5 = 0;
        const bool ok = moved && tx->commit();
        // The transaction ends before the browse is told, so the news goes out after the counters
        // are committed.
        tx.reset();
        if (ok) {
            report.committed();
            // An open payer browse shows the new counts at once.
            if (counted)
                PayerChanges::countersMoved(m_snapshot.payer);
        }
        return ok;
    };
    // An error of the recipient or payer file at `line`: the open batch is lost, the batches
    // before it stay. The error was shown when the batch ended.
    const auto storeFailed = [&](qint64 line) {
        const QString why = d.lastError().errorText;
        tx.reset();
        return report.stopped(line, why);
    };
    // What was imported before the end stays, with its counters.
    const auto ended = [&](JobOutcome (ImportEndReport::*outcome)() const) {
        // Commits the last, partly filled batch before the outcome is built, so its recipients
        // count as kept: of 7 inserted, 5 were committed in the loop and 2 are committed here.
        if (tx && !commit())
            return storeFailed(in->number());
        return (report.*outcome)();
    };
    while (in->next()) {
        // The line just read is not imported when the user cancels here.
        if (cancelled && cancelled())
            return ended(&ImportEndReport::cancelled);
        if (m_format.isBlank(*in))
            continue;
        if (m_format.holdsNoValue(*in)) {
            report.skippedEmpty();
            continue;
        }
        // A new record for each line, so a field the format leaves alone has its default and not
        // the previous person's value.
        Recipient r;
        r.PAYERAUTOINC = m_snapshot.payer;
        ImportFixups fixups;
        QStringList notes;
        QString why;
        // Through the dictionary's sink: what is met while a batch is open is shown once the
        // batch has ended and given the files' turns back.
        if (!m_format.map(*in, *payer, r, fixups, notes, why) ||
            !fixUp(r, fixups, *payer, d.sink(), notes, why)) {
            // Notes gathered before the rejection are dropped; the line is listed with its reason
            // alone.
            report.listed(in->number(), why);
            continue;
        }
        // Must come before the notes are listed, as it can add one.
        lookUp(d, r, notes);
        for (const QString& n : notes)
            report.listed(in->number(), n);
        // The payer may have been deleted meanwhile: no recipient under a missing payer. The
        // transaction holds the files' write lock, so the payer read at its start stays for
        // every insert in it.
        if (!tx) {
            // Both files are named because a batch inserts recipients and also moves the payer's
            // counters.
            tx.emplace(d, std::vector<QString>{d.recipient.label(), d.payer.label()});
            if (!tx->ok())
                return storeFailed(in->number());
            if (!d.payer.get(m_snapshot.payer)) {
                // Ended before the message is shown, so the files are not held while the user
                // reads it.
                tx.reset();
                const OwnMessage m = payerRequiredMessage(m_snapshot.language);
                sink.show(m);
                return report.stopped(in->number(), messageLines(m.text));
            }
        }
        d.recipient.rec() = r;
        if (!d.recipient.insert())
            return storeFailed(in->number());
        // Counted after the insert succeeds, so the counters match the rows of the batch.
        ++onFile;
        t5 += r.PRINT_T5 ? 1 : 0;
        report.inserted(in->number());
        // After a commit `tx` is empty, so the next recipient opens a new transaction and has the
        // payer checked again.
        if (report.inserted() % kBatch == kFirstBatch && !commit())
            return storeFailed(in->number());
        if (progress)
            progress(report.inserted());
    }
    // A line that cannot be read ends the file: what was read before it is kept, and the user
    // is told where it stopped.
    if (in->failed()) {
        // If this commit fails, its error is reported in place of the reading error, since the
        // batch is then lost.
        if (tx && !commit())
            return storeFailed(in->error().number);
        return report.stopped(in->error().number, in->error().reason);
    }
    report.endedAt(in->endMark());
    return ended(&ImportEndReport::completed);
}

} // namespace qb
