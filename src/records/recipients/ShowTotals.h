#pragma once

#include "core/data/DataDictionary.h"
#include "platform/job/JobRunner.h"
#include "platform/ui/ProcessWindow.h"
#include "records/recipients/PayerTotals.h"

namespace qb {

// The payer's T5 or RL-3 totals: a progress window whose job reads the payer's recipients once
// on a thread of its own, recounts the payer's counters, and leaves the totals in the window
// with Close.
class ShowTotals : public ProcessWindow {
    Q_OBJECT
public:
    // Works on the files of the calling browse's dictionary, with a dictionary of its own on the
    // job's thread; the job's messages are shown through `gui`.
    ShowTotals(const DataDictionary& browse, std::int32_t payer, TotalsMode mode, MessageSink& gui,
               QWidget* parent = nullptr);

    JobRunner& runner() { return m_runner; }

protected:
    void opened() override;

private:
    NameVariables m_files;
    std::int32_t m_payer;
    TotalsMode m_mode;
    JobRunner m_runner;
};

} // namespace qb
