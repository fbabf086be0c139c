#pragma once

#include "platform/job/Job.h"
#include "platform/job/JobOutcome.h"

#include <cstdint>

namespace qb {

// Ends a transfer that stopped before its last payer, cancelled or failed: tells the user how
// many payers were carried, each whole with all its recipients, and that none of the others
// was. A failed one keeps the message that stopped it as its outcome.
JobOutcome transferStopped(Job& job, Language language, JobStatus status, std::int64_t done,
                           std::int64_t total);

} // namespace qb
