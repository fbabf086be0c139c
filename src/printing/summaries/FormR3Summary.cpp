/*
 * Starts the shared summary job with the R3 settings; QUEFILINGMETHOD is the payer column it marks
 * after printing.
 */
#include "printing/summaries/FormR3Summary.h"

#include "core/data/JobCode.h"
#include "core/frame/ProcedureNames.h"
#include "printing/summaries/SummaryJob.h"

namespace qb {

void FormR3Summary::start(MessageSink& sink)
{
    SummaryJob::start({JobRL3Summary, Procedure::FormR3Summary, "RL3_Summary.htm", "R3 summary",
                       &Payer::QUEFILINGMETHOD},
                      sink);
}

} // namespace qb
