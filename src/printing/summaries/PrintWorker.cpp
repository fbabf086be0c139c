/*
 * Runs the work of a print job behind a progress window and passes its pages on when it completes.
 * The worker lambda and the finished handler share one PrintedPages, which keeps the spool alive
 * from one to the other. The handler is connected before run(), so no outcome can be missed.
 * start() does not wait for the work, so `gui` and whatever `work` refers to must outlive the run.
 */
#include "printing/summaries/PrintWorker.h"

#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "platform/job/JobRunner.h"
#include "platform/ui/ProcessWindow.h"

#include <memory>

namespace qb {

ProcessWindow* PrintWorker::start(const char* procedure, const QString& helpTopic,
                                  std::int64_t total, Work work, MessageSink& gui,
                                  std::function<void(PrintedPages&)> produced)
{
    static constexpr WindowText caption{"", u"Progress...", u"Progression..."};
    const QString name = QString::fromLatin1(procedure);
    auto* window = new ProcessWindow(name, helpTopic, caption);
    auto* runner = new JobRunner(name, gui, window);
    window->follow(*runner);
    auto pages = std::make_shared<PrintedPages>();
    // Language and folder are copied before the run, so the lambda below does not read the globals
    // from the worker and its texts stay in one language.
    const bool french = G.Language == Language::French;
    const Language language = G.Language;
    const QString folder = G.fileNames().programPath;
    QObject::connect(runner, &JobRunner::finished, window, [pages, produced](const JobOutcome& o) {
        if (o.status == JobStatus::Completed)
            produced(*pages);
    });
    MainFrame::showChild(window, MainFrame::OnClose::Delete);
    runner->run([work, pages, total, french, language, folder, &gui](Job& job) {
        // The pages wait in the working folder, not in memory, until the run has ended.
        pages->spool = std::make_shared<print::PageSpool>(folder, job.sink(), language);
        if (!pages->spool->ok())
            return JobOutcome::failed(job.lastMessage());
        RunSteps steps;
        steps.cancelled = [&job] { return job.cancelled(); };
        steps.progress = [&job, total](std::int64_t done) {
            // Record 3 of 12 shows as "3 / 12".
            job.progress(done, total, QStringLiteral("%1 / %2").arg(done).arg(total));
        };
        // The result is kept, not acted on at once: the spool has to change its sink whether or
        // not the work succeeded.
        const bool worked = work(job.sink(), steps, *pages);
        // From here on the spool is read on the frame's thread.
        pages->spool->setSink(gui);
        // Cancellation is asked about only after a false result, so work that finished despite a
        // late cancel still completes.
        if (!worked)
            return job.cancelled() ? JobOutcome::cancelled()
                                   : JobOutcome::failed(job.lastMessage());
        QStringList left;
        for (const QString& payer : pages->notPrinted)
            left << (french ? QStringLiteral("Non imprimé : %1")
                            : QStringLiteral("Not printed: %1"))
                        .arg(payer);
        return JobOutcome::completed(left);
    });
    return window;
}

} // namespace qb
