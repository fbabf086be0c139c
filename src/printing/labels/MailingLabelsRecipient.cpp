/*
 * Starts the shared label job for recipients and passes the mode on unchanged.
 */
#include "printing/labels/MailingLabelsRecipient.h"

#include "printing/labels/LabelJob.h"

namespace qb {

void MailingLabelsRecipient::start(int mode, MessageSink& sink)
{
    LabelJob::start(LabelRun::Kind::Recipients, mode, sink);
}

} // namespace qb
