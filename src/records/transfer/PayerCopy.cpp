/*
 * Copies the tagged payers from one pair of files to another, as a job that can be cancelled. The
 * tags are read into a list first, which fixes the total for the progress; the payers are then
 * fetched by id in tag order and handed to appendPayer with both pairs of files. A refused open or
 * a failed tag read ends the job before anything is copied, while later stops go through
 * transferStopped with the count reached.
 */
#include "records/transfer/PayerCopy.h"

#include "core/data/JobCode.h"
#include "core/frame/ProcedureNames.h"
#include "records/transfer/AppendPayer.h"
#include "records/transfer/SourceFile.h"
#include "records/transfer/TransferStopped.h"

#include <vector>

namespace qb {

namespace {

const QString kProcedure = QString::fromLatin1(Procedure::TransferWinData);

// The tag rows of the operator's copy, in the order of summary names then ids.
std::vector<TagFile> taggedPayers(DataDictionary& d, std::int32_t user, bool& ok)
{
    std::vector<TagFile> tags;
    d.tagFile.clearRecord();
    d.tagFile.rec().USR = user;
    d.tagFile.rec().TBL = static_cast<std::int16_t>(JobTransferData);
    d.tagFile.set(TagFile::PAYERKEY, 2);
    while (d.tagFile.next())
        tags.push_back(d.tagFile.rec());
    // next() gives false both at the end and on a failure, and the error number tells them apart.
    // After a failure the rows read so far are still returned, so the caller must test ok before
    // using them.
    ok = d.lastError().message == 0;
    return tags;
}

} // namespace

JobOutcome payerCopy(Job& job, const PayerCopySnapshot& s)
{
    DataDictionary d(s.names, job.sink());
    d.setProcedure(kProcedure);
    // The From files are checked and opened first; opening them never creates one.
    if (!sourceFileExists(d.payer.label(), s.names.fileParent, kProcedure, job.sink()) ||
        !sourceFileExists(d.recipient.label(), s.names.fileChild, kProcedure, job.sink()) ||
        !d.payer.useFile() || !d.recipient.useFile() || !d.tagFile.useFile() ||
        !d.payer2.useFile() || !d.recipient2.useFile())
        return JobOutcome::failed(job.lastMessage());
    bool read = false;
    const std::vector<TagFile> tags = taggedPayers(d, s.user, read);
    if (!read)
        return JobOutcome::failed(job.lastMessage());
    const auto total = static_cast<std::int64_t>(tags.size());
    std::int64_t done = 0;
    for (const TagFile& tag : tags) {
        if (job.cancelled())
            return transferStopped(job, s.language, JobStatus::Cancelled, done, total);
        job.progress(done, total);
        // Nothing found with a zero error number means the payer is gone; nothing found with
        // another number is a read failure and stops the job.
        const auto payer = d.payer.get(tag.PAYERAUTOINC);
        if (!payer && d.lastError().message != 0) {
            const StoreError e = d.lastError(); // read quietly: shown here
            d.report(e.message, e.file, e.errorText);
            return transferStopped(job, s.language, JobStatus::Failed, done, total);
        }
        // A payer deleted since it was tagged is not copied.
        if (payer && !appendPayer<Payer, Recipient>(d, Payer::layout(), *payer, d.recipient,
                                                    d.payer2, d.recipient2, {}, {}))
            return transferStopped(job, s.language, JobStatus::Failed, done, total);
        // A deleted payer counts as done too, so done reaches total: three tags with one payer
        // gone report 0, 1 and 2, then 3 after the loop.
        ++done;
    }
    job.progress(done, total);
    return JobOutcome::completed();
}

} // namespace qb
