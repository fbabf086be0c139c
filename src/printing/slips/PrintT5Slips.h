#pragma once

#include "core/data/FileNames.h"
#include "platform/MessageSink.h"
#include "platform/job/JobRunner.h"
#include "printing/slips/T5SlipChain.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace qb::print {
class PageSpool;
}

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
    SlipEnd report(const SlipCall& call);
    // Prints a run's pages, through the preview when the call asks; `printed` becomes the number
    // of pages that went to the printer.
    SlipEnd deliver(const SlipCall& call, std::shared_ptr<print::PageSpool> spool,
                    std::size_t& printed);
    // Names the files the sets were saved in, when they went to files.
    void showWritten();
    // Runs a worker part in a progress window and waits for it, the frame staying live.
    JobOutcome runPart(JobRunner::Part part);

    MessageSink& m_sink;
    FileNames m_names;
    QString m_iniPath;
    Language m_language;
    std::int32_t m_user = 0;
    std::int64_t m_count = 0;
    bool m_setFiles = false; // each set into a file of its own
    std::vector<std::pair<QString, std::size_t>> m_written;
};

} // namespace qb
