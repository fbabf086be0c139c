/*
 * Ties one worker part to a runner, a window that follows it and a finished signal, in an object
 * that deletes itself afterwards.
 */
#include "records/transfer/TransferJob.h"

#include "core/frame/MainFrame.h"
#include "platform/ui/ProcessWindow.h"

namespace qb {

TransferJob::TransferJob(const QString& procedure, MessageSink& gui, QObject* owner)
    : QObject(owner), m_runner(procedure, gui)
{
}

TransferJob* TransferJob::start(const QString& procedure, const QString& helpTopic,
                                JobRunner::Part part, MessageSink& gui, QObject* owner)
{
    auto* job = new TransferJob(procedure, gui, owner);
    job->m_window = new ProcessWindow(procedure, helpTopic, ProcessWindow::ProcessingRecords);
    job->m_window->follow(job->m_runner);
    MainFrame::showChild(job->m_window);
    // Connected before run(), so the end cannot be missed. Listeners get the signal first;
    // deleteLater then leaves the object alive until control is back in the event loop.
    connect(&job->m_runner, &JobRunner::finished, job, [job](const JobOutcome& outcome) {
        emit job->finished(outcome);
        job->deleteLater();
    });
    job->m_runner.run(std::move(part));
    return job;
}

} // namespace qb
