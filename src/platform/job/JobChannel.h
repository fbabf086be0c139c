#pragma once

#include "platform/MessageSink.h"
#include "platform/job/CancelToken.h"
#include "platform/job/JobProgress.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace qb {

// What passes between a worker part and the GUI thread: progress, messages with their answers,
// and Cancel. A worker waiting for an answer always has a way out (abandon()), so the GUI thread
// may wait for the worker without a deadlock.
class JobChannel {
public:
    // A message of the part: one of the program's own when `own` is set, else a catalogue one.
    struct Message {
        int id = 0;
        MessageArgs args;
        std::optional<OwnMessage> own;
    };

    // `wake` is called on the worker thread when progress or a message waits; the GUI thread
    // then calls takeProgress() and serve(). It is not called again until takeProgress() ran.
    explicit JobChannel(std::function<void()> wake);

    // Worker side. Only the latest progress is kept: the GUI thread never falls behind.
    void setProgress(JobProgress progress);
    // Waits until the GUI thread has shown the message, and returns the user's answer.
    Answer ask(Message message);
    bool isCancelled() const { return m_cancel.isCancelled(); }
    // The text of the last message shown, as the user read it.
    QString lastShown() const;

    // GUI side.
    void cancel() { m_cancel.cancel(); }
    std::optional<JobProgress> takeProgress();
    // Shows the waiting message, if any, through `gui` and hands the answer to the worker.
    void serve(MessageSink& gui);
    // Cancels, and answers the waiting message and every later one without showing it: No, else
    // Cancel, else Ok.
    void abandon();

private:
    void wakeLocked(std::unique_lock<std::mutex>& lock);

    std::function<void()> m_wake;
    CancelToken m_cancel;
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    bool m_wakePending = false;
    std::optional<JobProgress> m_progress;
    std::optional<Message> m_request;
    std::optional<Answer> m_answer;
    bool m_abandoned = false;
    QString m_lastShown;
};

} // namespace qb
