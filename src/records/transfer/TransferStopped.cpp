/*
 * Shows one message with the payer counts when a transfer ends early, then turns the job status
 * into the outcome the job returns.
 */
#include "records/transfer/TransferStopped.h"

namespace qb {

JobOutcome transferStopped(Job& job, Language language, JobStatus status, std::int64_t done,
                           std::int64_t total)
{
    // Taken before the sink shows the message below, so that a failed outcome keeps the cause.
    const QString cause = job.lastMessage();
    OwnMessage m = ownMessage(
        language, u"Transfer Stopped",
        u"The transfer stopped after %1 of %2 payers.|Each of them was transferred with all its "
        u"recipients; nothing of the others was.",
        u"Transfert arrêté",
        u"Le transfert s'est arrêté après %1 de %2 payeurs.|Chacun a été transféré avec tous ses "
        u"bénéficiaires; rien des autres ne l'a été.",
        status == JobStatus::Failed ? MessageIcon::Exclamation : MessageIcon::Information);
    // The lowest marker is filled first: 3 and 10 read as 3 of 10 payers.
    m.text = m.text.arg(done).arg(total);
    job.sink().show(m);
    return status == JobStatus::Failed ? JobOutcome::failed(cause) : JobOutcome::cancelled();
}

} // namespace qb
