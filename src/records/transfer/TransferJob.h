#pragma once

#include "platform/job/JobRunner.h"
#include "platform/ui/ProcessWindow.h"

#include <QObject>
#include <QPointer>

namespace qb {

// A transfer's worker part on a runner of its own, followed by its "Processing Records" window
// (a child of the frame when there is one). The object goes once the part has ended.
class TransferJob : public QObject {
    Q_OBJECT
public:
    // Starts `part`; `gui` shows its messages; `owner` (the frame) outlives it, or it waits for
    // the part when the owner goes first.
    static TransferJob* start(const QString& procedure, const QString& helpTopic,
                              JobRunner::Part part, MessageSink& gui, QObject* owner);

    JobRunner& runner() { return m_runner; }
    ProcessWindow* window() const { return m_window; }

signals:
    void finished(const JobOutcome& outcome);

private:
    TransferJob(const QString& procedure, MessageSink& gui, QObject* owner);

    JobRunner m_runner;
    QPointer<ProcessWindow> m_window;
};

} // namespace qb
