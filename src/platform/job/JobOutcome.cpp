/*
 * Builds the three endings of a part: only a failed one carries a message, only a completed one
 * results.
 */
#include "platform/job/JobOutcome.h"

namespace qb {

JobOutcome JobOutcome::completed(QStringList results)
{
    return JobOutcome{JobStatus::Completed, QString(), std::move(results)};
}

JobOutcome JobOutcome::cancelled()
{
    return JobOutcome{JobStatus::Cancelled, QString(), {}};
}

JobOutcome JobOutcome::failed(QString message)
{
    return JobOutcome{JobStatus::Failed, std::move(message), {}};
}

} // namespace qb
