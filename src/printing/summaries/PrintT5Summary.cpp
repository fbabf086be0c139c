/*
 * Starts the shared summary job with the T5 settings; FILINGMETHOD is the payer column it marks
 * after printing.
 */
#include "printing/summaries/PrintT5Summary.h"

#include "core/data/JobCode.h"
#include "core/frame/ProcedureNames.h"
#include "printing/summaries/SummaryJob.h"

namespace qb {

void PrintT5Summary::start(MessageSink& sink)
{
    SummaryJob::start({JobT5Summary, Procedure::PrintT5Summary, "T5_Summary.htm", "T5 summary",
                       &Payer::FILINGMETHOD},
                      sink);
}

} // namespace qb
