#pragma once

#include "core/data/FileNames.h"
#include "platform/MessageSink.h"
#include "platform/job/JobRunner.h"
#include "printing/slips/T5SlipChain.h"

#include <QObject>

#include <cstdint>

namespace qb {

// Forms > T5 > Slips: the T5 slip print job. Mode 1 tags recipients of the selected payer,
// mode 2 tags payers; then the printer choice, a word on the slips that cannot print in full,
// the alignment on government forms, and one report run per chosen copy, each made on a worker
// thread and sent to the printer, the first plain-paper set through the preview. The job's
// preview choice and Cancel are its own, so it runs beside any other print job.
class PrintT5Slips : public QObject {
    Q_OBJECT
public:
    // Starts the job; it deletes itself when it ends.
    static void start(int mode, MessageSink& sink);

private:
    explicit PrintT5Slips(MessageSink& sink);

    void tagged(int count);
    // The word before printing: the slips that cannot print, or not whole on the chosen forms.
    bool checked(const PrinterChoices& choices);
    T5SlipEnd report(const T5SlipCall& call);
    // Runs a worker part in a progress window and waits for it, the frame staying live.
    JobOutcome runPart(JobRunner::Part part);

    MessageSink& m_sink;
    FileNames m_names;
    QString m_iniPath;
    Language m_language;
    std::int32_t m_user = 0;
    std::int64_t m_count = 0;
};

} // namespace qb
