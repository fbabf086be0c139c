#pragma once

#include "core/data/DataDictionary.h"
#include "printing/summaries/PrintRun.h"
#include "printing/summaries/T5SummaryForm.h"

#include <functional>
#include <optional>

namespace qb {

class MessageSink;

// The summaries of the tagged payers of one job, each printed `copies` times in a row. A
// summary with a number too wide for its box is not printed: the operator is told which
// payer and line, and the run's end report lists the payer.
class SummaryRun {
public:
    // One payer's page, or the line of the form whose number does not fit, for the user.
    struct Built {
        std::optional<print::Page> page;
        QString misfit;
    };
    using Build = std::function<Built(DataDictionary& d, const Payer& p, const Users* op)>;

    SummaryRun(PrintSnapshot snapshot, int job, int copies, Build build)
        : m_snapshot(std::move(snapshot)), m_job(job), m_copies(copies), m_build(std::move(build))
    {
    }

    // The T5 Summary of each payer, on the government form or on plain paper.
    static SummaryRun t5(PrintSnapshot snapshot, int copies, T5SummaryForm form);
    // The RL-3 summary of each payer, with the transmitter's block for Internet filers.
    static SummaryRun r3(PrintSnapshot snapshot, int copies);

    // False when cancelled or when a file failed (reported).
    bool run(MessageSink& sink, const RunSteps& steps, PrintedPages& out) const;

private:
    PrintSnapshot m_snapshot;
    int m_job;
    int m_copies;
    Build m_build;
};

} // namespace qb
