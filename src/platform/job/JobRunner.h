#pragma once

#include "platform/MessageSink.h"
#include "platform/job/Job.h"
#include "platform/job/JobOutcome.h"
#include "platform/job/JobProgress.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

namespace qb {

class JobChannel;

// Runs the worker parts of a job one at a time, each on a thread of its own, and reports them
// on the GUI thread, where it lives. The GUI runs the job's dialogs before, between and after
// the parts, and decides from each part's outcome whether to run the next.
class JobRunner : public QObject {
    Q_OBJECT
public:
    // A worker part: runs on the worker thread from the snapshot it captured, with its own
    // Dictionary on job.sink(), and says how it ended. An exception it throws ends it failed.
    using Part = std::function<JobOutcome(Job& job)>;

    // `gui` shows the parts' messages on the GUI thread; `procedure` names the job in them.
    JobRunner(QString procedure, MessageSink& gui, QObject* parent = nullptr);
    // Cancels a part still running and waits for it; a message it shows meanwhile is answered
    // unseen (No, else Cancel).
    ~JobRunner() override;

    // Starts a part; false while another one runs.
    bool run(Part part);
    bool isRunning() const { return m_channel != nullptr; }
    // The running part stops after the record in hand.
    void cancel();

signals:
    // The latest progress of the running part; values in between may be skipped.
    void progressed(const JobProgress& progress);
    // Once per part, after its thread ended.
    void finished(const JobOutcome& outcome);

private:
    struct Ending;

    void deliver();
    void partEnded();

    QString m_procedure;
    MessageSink& m_gui;
    std::shared_ptr<JobChannel> m_channel;
    std::shared_ptr<Ending> m_ending;
    std::unique_ptr<QThread> m_thread;
};

} // namespace qb
