#pragma once

#include "printing/dialogs/AlignmentLoop.h"
#include "printing/dialogs/LabelChoices.h"
#include "printing/summaries/PrintRun.h"

namespace qb {

class MessageSink;

// The labels of the tagged payers (110) or of the listed recipients (605) on the chosen sheet,
// starting at the saved place on the first sheet. A test run prints one row of "X" labels.
class LabelRun {
public:
    enum class Kind { Payers, Recipients };

    LabelRun(PrintSnapshot snapshot, Kind kind, LabelChoices choices, AlignmentOffsets offsets,
             bool test = false)
        : m_snapshot(std::move(snapshot)), m_kind(kind), m_choices(std::move(choices)),
          m_offsets(offsets), m_test(test)
    {
    }

    // False when cancelled or when a file failed (reported).
    bool run(MessageSink& sink, const RunSteps& steps, PrintedPages& out) const;

private:
    PrintSnapshot m_snapshot;
    Kind m_kind;
    LabelChoices m_choices;
    AlignmentOffsets m_offsets;
    bool m_test;
};

} // namespace qb
