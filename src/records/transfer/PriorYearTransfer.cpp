/*
 * Carries last year's payers and their recipients into the current files as a job. The loop reads
 * the payers by id and gives appendPayer two callbacks: fixPriorYearPayer adjusts the new payer,
 * and fixPriorYearRecipient adjusts a recipient and answers whether it is appended, left out or
 * ends the job. Both get last year's record beside the new one, because some decisions need values
 * that the adjustments have already overwritten. The current tax year comes from Globals, not from
 * the snapshot.
 */
#include "records/transfer/PriorYearTransfer.h"

#include "core/frame/ProcedureNames.h"
#include "core/settings/Globals.h"
#include "records/recipients/ComputeDividends.h"
#include "records/transfer/TransferStopped.h"

namespace qb {

namespace {

const QString kProcedure = QString::fromLatin1(Procedure::TransferOldWinData);

// Years are compared as the four-character texts they are stored as.
bool before(const QString& year, const QString& current)
{
    // Text order equals year order only while both have four digits. An empty year sorts before
    // any other and so counts as an earlier one.
    return QString::compare(year, current) < 0;
}

QString priorYear()
{
    return QString::number(Globals::CurrentTaxYear.toInt() - 1);
}

// The method code of a payer moved to the current year: Internet filing (above 2) stays Internet.
QString movedMethod(const QString& prior)
{
    // A blank or unreadable code converts to 0 and so gives 1: "4" becomes "3", while "2" and ""
    // become "1".
    return prior.trimmed().toInt() > 2 ? QStringLiteral("3") : QStringLiteral("1");
}

void clearAmounts(Recipient& r)
{
    // The list points at the fields of r itself. fixT4PSEmployee holds the same list, so a new
    // amount field belongs in both.
    for (Money* m :
         {&r.DVDACTUAL_10, &r.DVDTAXABLE_11, &r.FEDDVDTAXCR_12, &r.DVDACTUAL_24, &r.DVDTAXABLE_25,
          &r.FEDDVDTAXCR_26, &r.CDNINTEREST, &r.CDNOTHERINC, &r.FOREIGNGROSS, &r.FOREIGNTAX,
          &r.CDNROYALTY, &r.CAPGAINS, &r.ANNUITIES, &r.DVDTAXABLEQUE, &r.QUEDVDTAXCR})
        *m = Money();
    r.PRINT_T5 = r.PRINT_R3 = 0;
    r.SERIAL_R3_LASER = r.SERIAL_R3_MFILE = r.SERIAL_R3_MFILE_PRIOR = 0;
}

} // namespace

void fixPriorYearPayer(Payer& p, const Payer080& prior, const PriorYearOptions& options)
{
    const QString& current = Globals::CurrentTaxYear;
    p.NUMBERONFILE = p.NUMBERSLIPST5 = p.NUMBERSLIPSR3 = 0;
    if (options.clearAmounts)
        p.UNCLAIMEDAMOUNTS = p.UNCLAIMEDTAX = p.QUEUNCLAIMEDTAX = p.QUENOTFILED = Money();
    p.FILEDLASTYEAR = 1;
    p.ADDITIONALSUMMARY = 0;
    // Runs before the year test below, which relies on it: once YEAR is the current year, that
    // test no longer holds.
    if (before(p.YEAR, current) && options.setYear) {
        p.DATATYPE = p.QUEDATATYPE = QStringLiteral("1");
        p.FILINGMETHOD = movedMethod(prior.FILINGMETHOD);
        p.QUEFILINGMETHOD = movedMethod(prior.QUEFILINGMETHOD);
        p.YEAR = current;
    }
    // Reached with an earlier year only when setYear is off. With a current year of 2009, a payer
    // of 2006 is then stored as 2008, and one of 2008 stays as it is.
    if (before(p.YEAR, current))
        p.YEAR = priorYear();
}

Carry fixPriorYearRecipient(Recipient& r, const Recipient080& prior, const Payer080& payer,
                            const PriorYearOptions& options, Language language, MessageSink& sink)
{
    // This year's rates, whatever the payer's year.
    const auto problem = computeDividends(r, Globals::CurrentTaxYear, language);
    // Taken from last year's record, since clearAmounts sets PRINT_T5 of the new one to 0.
    const bool noData = prior.PRINT_T5 == 0;
    // The year tested is that of last year's payer: the new payer may already have been moved to
    // the current year. When the amounts are cleared, a problem found by computeDividends no
    // longer matters and is dropped.
    const bool cleared = options.clearAmounts && before(payer.YEAR, Globals::CurrentTaxYear);
    if (cleared)
        clearAmounts(r);
    else if (problem) {
        OwnMessage m = problem->message;
        const OwnMessage where = ownMessage(
            language, u"", u"Last year's recipient %1 of payer %2 cannot be carried forward:|", u"",
            u"Le bénéficiaire %1 du payeur %2 de l'an dernier ne peut être reporté :|");
        // Both names go in with one arg call, so a % sequence inside a name is not taken for a
        // placeholder; the original text is joined on afterwards for the same reason.
        m.text = where.text.arg(prior.NAME_01, payer.SUMNAME) + m.text;
        sink.show(m);
        return Carry::Stop;
    }
    r.SERIAL_R3_MFILE_PRIOR = 0;
    r.DATATYPE = QStringLiteral("1");
    return options.dropWithoutData && noData ? Carry::Leave : Carry::Append;
}

JobOutcome priorYearTransfer(Job& job, const PriorYearSnapshot& s)
{
    DataDictionary d(s.names, job.sink());
    d.setProcedure(kProcedure);
    // Last year's files first: a missing or refused one ends the job before anything is written.
    if (!d.payer080.useFile() || !d.recipient080.useFile() || !d.payer.useFile() ||
        !d.recipient.useFile())
        return JobOutcome::failed(job.lastMessage());
    const std::int64_t total = d.payer080.records();
    std::int64_t done = 0;
    d.payer080.clearRecord();
    d.payer080.set(Payer080::KeyAutoInc);
    // Captures done by reference, so a stop reports the count at that moment and not the 0 it had
    // here.
    const auto stop = [&](JobStatus status) {
        return transferStopped(job, s.language, status, done, total);
    };
    // done goes up only after a payer was appended. Progress is reported before the read, so two
    // payers give 0, 1 and 2, the last just before next() finds the end.
    for (;; ++done) {
        if (job.cancelled())
            return stop(JobStatus::Cancelled);
        job.progress(done, total);
        if (!d.payer080.next())
            break;
        const Payer080 prior = d.payer080.rec();
        const auto appended = appendPayer<Payer080, Recipient080>(
            d, Payer080::layout(), prior, d.recipient080, d.payer, d.recipient,
            [&](Payer& p) { fixPriorYearPayer(p, prior, s.options); },
            [&](const Recipient080& c, Recipient& r) {
                return fixPriorYearRecipient(r, c, prior, s.options, s.language, job.sink());
            });
        if (!appended)
            return stop(JobStatus::Failed);
    }
    // next() also ends the loop when a read fails, and only the error number shows that the end
    // was not reached.
    if (d.lastError().message != 0)
        return stop(JobStatus::Failed);
    return JobOutcome::completed();
}

} // namespace qb
