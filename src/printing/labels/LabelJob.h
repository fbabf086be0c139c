#pragma once

#include "printing/dialogs/AlignmentLoop.h"
#include "printing/dialogs/LabelChoices.h"
#include "printing/labels/LabelRun.h"
#include "printing/summaries/PrintRun.h"

#include <QObject>

namespace qb {

class MessageSink;
class TagWindow;

// The run of a label job: tagging, the label dialog, the alignment loop with its test rows,
// the labels in "Progress...", then the printer. The place reached on the sheet is saved only
// once the labels went to the printer.
class LabelJob : public QObject {
    Q_OBJECT
public:
    // Payer labels (110), or recipient labels (605) of tagged recipients (mode 1) or of the
    // tagged payers' recipients (mode 2). Ends by itself.
    static void start(LabelRun::Kind kind, int mode, MessageSink& sink);

    // The place on the sheet saved for the next run; false (reported) when it cannot be saved.
    static bool savePosition(int position, MessageSink& sink);

private:
    LabelJob(LabelRun::Kind kind, MessageSink& sink);
    void tagged(int count);
    void testRow(AlignmentOffsets offsets);
    void produce(AlignmentOffsets offsets);

    LabelRun::Kind m_kind;
    MessageSink& m_sink;
    PrintSnapshot m_snapshot;
    LabelChoices m_choices;
    int m_count = 0;
    bool m_delivering = false;
};

} // namespace qb
