/*
 * Starts the shared label job for payers, with mode fixed at 0.
 */
#include "printing/labels/MailingLabelsPayer.h"

#include "printing/labels/LabelJob.h"

namespace qb {

void MailingLabelsPayer::start(MessageSink& sink)
{
    LabelJob::start(LabelRun::Kind::Payers, 0, sink);
}

} // namespace qb
