/*
 * Turns T4PS payers and their employees into payers and recipients of the data directory, as a
 * job. The T4PS files are opened first, and an empty payer file ends the job there as completed.
 * Otherwise the payers are read by id and passed to appendPayer, whose callbacks run fixT4PSPayer
 * and fixT4PSEmployee on the new records. These two replace what the copy by names could not fill
 * or should not keep.
 */
#include "records/transfer/T4PSTransfer.h"

#include "core/frame/ProcedureNames.h"
#include "core/settings/Globals.h"
#include "platform/Text.h"
#include "records/transfer/AppendPayer.h"
#include "records/transfer/TransferStopped.h"

#include <QFileInfo>

namespace qb {

namespace {

const QString kProcedure = QString::fromLatin1(Procedure::TransferT4PSData);

// The two name lines as one summary name, cut to its field.
QString summaryName(const PayerT4PS& source)
{
    // Blank lines are skipped so that they leave no stray space: "SMITH" and "SONS" give "SMITH
    // SONS", and an empty first line gives just "SONS".
    QStringList lines;
    for (const QString& line : {source.SLIPNAME_01, source.SLIPNAME_02})
        if (!isBlank(line))
            lines << rightTrimmed(line);
    // The width is looked up in the record layout, so the cut follows the field if its size
    // changes.
    const int width =
        Payer::layout().info().fields[Payer::layout().info().fieldIndex("SUMNAME")].width;
    // Trimmed again after the cut, which may fall right behind a space between words.
    return rightTrimmed(lines.join(u' ').left(width));
}

} // namespace

void fixT4PSPayer(Payer& p, const PayerT4PS& source)
{
    // The slip fields have other names than the summary fields, so they are assigned one by one
    // here.
    p.SUMNAME = summaryName(source);
    p.SUMADDR_01 = source.SLIPADDR_01;
    p.SUMADDR_02 = source.SLIPADDR_02;
    p.SUMCITY = source.SLIPCITY;
    p.SUMPROV = source.SLIPPROV;
    p.SUMPCODE = source.SLIPPCODE;
    p.SUMCOUNTRY_CODE = source.SLIPCOUNTRY_CODE;
    p.PDL_SUMPROV = source.PDL_SLIPPROV;
    p.PDL_SUMCOUNTRY = source.PDL_SLIPCOUNTRY;

    // From here on the values are fixed ones, whatever the T4PS payer held: anything copied over
    // under the same name is overwritten. The year is the current tax year for all payers.
    p.YEAR = Globals::CurrentTaxYear;
    p.CURRENCY_CODE = QStringLiteral("CAD");
    p.PDL_CURRENCY = 155;
    p.BANKTRANSIT.clear();
    p.OMITUSERID = 0;
    p.NUMBERONFILE = p.NUMBERSLIPST5 = p.NUMBERSLIPSR3 = 0;
    p.ACCTNUMT5 = 0;
    p.UNCLAIMEDAMOUNTS = p.UNCLAIMEDTAX = Money();
    p.FILEDLASTYEAR = 0;
    p.LANGUAGEISFRENCH = 0;
    p.FILINGMETHOD = QStringLiteral("1");
    p.DATATYPE = QStringLiteral("0");
    p.QUEENTERPRISENUM = p.QUEIDENTIFIER = 0;
    p.QUEBRANCHNUMBER.clear();
    p.QUEUNCLAIMEDTAX = p.QUENOTFILED = Money();
    p.QUEFILINGMETHOD = QStringLiteral("1");
    p.QUEDATATYPE = QStringLiteral("1");
    p.T1013_CONSENT.clear();
    p.FILERNAME_03.clear();
}

// Expects r already filled by the copy by names and does not touch the first name, address or
// number fields. An amount field added to the record must also be added to the list below, or a
// T4PS value of the same name could stay in it.
void fixT4PSEmployee(Recipient& r)
{
    r.SIN_2 = 0;
    r.SURNAME_2.clear();
    r.GIVEN_2.clear();
    r.INITIAL_2.clear();
    r.RCPTTYPE = QStringLiteral("1");
    r.DATATYPE = QStringLiteral("1");
    r.NOTE.clear();
    r.BANKTRANSIT.clear();
    r.BANKACCOUNT.clear();
    r.QUEOTHERID.clear();
    r.LANGUAGEISFRENCH = 0;
    // The T4PS slip amounts are not T5 amounts.
    for (Money* m :
         {&r.DVDACTUAL_10, &r.DVDTAXABLE_11, &r.FEDDVDTAXCR_12, &r.DVDACTUAL_24, &r.DVDTAXABLE_25,
          &r.FEDDVDTAXCR_26, &r.CDNINTEREST, &r.CDNOTHERINC, &r.FOREIGNGROSS, &r.FOREIGNTAX,
          &r.CDNROYALTY, &r.CAPGAINS, &r.ANNUITIES, &r.DVDTAXABLEQUE, &r.QUEDVDTAXCR})
        *m = Money();
    r.PRINT_T5 = r.PRINT_R3 = 0;
    r.SERIAL_R3_LASER = r.SERIAL_R3_MFILE = 0;
}

JobOutcome t4psTransfer(Job& job, const T4PSSnapshot& s)
{
    DataDictionary d(s.names, job.sink());
    d.setProcedure(kProcedure);
    // A file that is there is opened before a missing one is created: a refused file then
    // leaves nothing written anywhere.
    const bool payersFirst =
        QFileInfo::exists(s.names.fileParentT4PS) || !QFileInfo::exists(s.names.fileChildT4PS);
    FileManager<PayerT4PS>& payers = d.payerT4PS;
    FileManager<EmployeeT4PS>& employees = d.employeeT4PS;
    // The && stops at the first refusal, so the second file is not opened and therefore not
    // created. If just the employee file exists, payersFirst is false and that file is tried
    // first; if both are missing, the payer file comes first.
    const bool opened = payersFirst ? payers.useFile() && employees.useFile()
                                    : employees.useFile() && payers.useFile();
    if (!opened)
        return JobOutcome::failed(job.lastMessage());
    const std::int64_t total = payers.records();
    // Must stay before the opening of the data directory's files, since opening a missing one
    // would create it there.
    if (total == 0)
        return JobOutcome::completed();
    if (!d.payer.useFile() || !d.recipient.useFile())
        return JobOutcome::failed(job.lastMessage());
    std::int64_t done = 0;
    payers.clearRecord();
    payers.set(PayerT4PS::KeyAutoInc);
    const auto stop = [&](JobStatus status) {
        return transferStopped(job, s.language, status, done, total);
    };
    // The count rises after an appended payer, so when next() finds no more the progress has
    // already reached the total.
    for (;; ++done) {
        if (job.cancelled())
            return stop(JobStatus::Cancelled);
        job.progress(done, total);
        if (!payers.next())
            break;
        const PayerT4PS source = payers.rec();
        const auto appended = appendPayer<PayerT4PS, EmployeeT4PS>(
            d, PayerT4PS::layout(), source, employees, d.payer, d.recipient,
            [&](Payer& p) { fixT4PSPayer(p, source); },
            [](const EmployeeT4PS&, Recipient& r) {
                // No employee is left out: the callback answers Append whatever the record holds.
                fixT4PSEmployee(r);
                return Carry::Append;
            });
        if (!appended)
            return stop(JobStatus::Failed);
    }
    // Separates a failed read from the normal end, as next() returns false for both.
    if (d.lastError().message != 0)
        return stop(JobStatus::Failed);
    return JobOutcome::completed();
}

} // namespace qb
