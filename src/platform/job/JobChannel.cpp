/*
 * Carries progress and messages from a worker to the GUI thread, with one mutex over the shared
 * state. setProgress() and ask() store their value and call the wake; the GUI thread then runs
 * takeProgress(), which allows the next wake, and after it serve(), which shows the message and
 * hands back the answer. ask() blocks until that answer or abandon() arrives. There is one request
 * slot and one answer slot, so only one message may be asked at a time.
 */
#include "platform/job/JobChannel.h"

#include "platform/UiContext.h"

namespace qb {

namespace {

// The answer that does nothing: what a message gets when nobody is left to read it.
Answer unseenAnswer(const JobChannel::Message& m)
{
    if (m.own) {
        switch (m.own->buttons) {
        case MessageButtons::Ok:
            return Answer::Ok;
        case MessageButtons::YesNo:
            return Answer::No;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
            return Answer::Cancel;
        }
        return Answer::Cancel;
    }
    const MessageDef* def = MessageCatalogue::find(m.id);
    return def && def->level == MessageLevel::Question ? Answer::No : Answer::Ok;
}

} // namespace

JobChannel::JobChannel(std::function<void()> wake) : m_wake(std::move(wake)) {}

// Lets go of the mutex around the callback, so that a wake which enters the channel again does not
// deadlock. The state may have changed by the time it returns.
void JobChannel::wakeLocked(std::unique_lock<std::mutex>& lock)
{
    const bool wake = !m_wakePending;
    m_wakePending = true;
    lock.unlock();
    if (wake && m_wake)
        m_wake();
    lock.lock();
}

void JobChannel::setProgress(JobProgress progress)
{
    std::unique_lock lock(m_mutex);
    m_progress = std::move(progress);
    wakeLocked(lock);
}

Answer JobChannel::ask(Message message)
{
    const Answer unseen = unseenAnswer(message);
    std::unique_lock lock(m_mutex);
    if (m_abandoned)
        return unseen;
    m_request = std::move(message);
    m_answer.reset();
    wakeLocked(lock);
    // The answer may have come while wakeLocked() had the mutex free; the predicate finds it
    // without another notify.
    m_answered.wait(lock, [this] { return m_answer.has_value() || m_abandoned; });
    m_request.reset();
    const Answer a = m_answer.value_or(unseen);
    m_answer.reset();
    return a;
}

QString JobChannel::lastShown() const
{
    std::lock_guard lock(m_mutex);
    return m_lastShown;
}

std::optional<JobProgress> JobChannel::takeProgress()
{
    std::lock_guard lock(m_mutex);
    // Cleared before serve() looks for a message, so one stored after that look wakes the GUI
    // thread again.
    m_wakePending = false;
    std::optional<JobProgress> p = std::move(m_progress);
    m_progress.reset();
    return p;
}

void JobChannel::serve(MessageSink& gui)
{
    std::optional<Message> m;
    {
        std::lock_guard lock(m_mutex);
        // Taken out, so that a second call from inside the message box's event loop skips it.
        m.swap(m_request);
    }
    if (!m)
        return;
    // The mutex is free while the box is open, so abandon() can still release the worker from
    // inside its event loop.
    Answer a;
    QString shown;
    if (m->own) {
        a = gui.show(*m->own);
        shown = m->own->lines();
    } else {
        a = gui.report(m->id, m->args);
        shown = catalogueMessage(m->id, uiContext().language(), m->args).lines();
    }
    std::lock_guard lock(m_mutex);
    m_lastShown = shown;
    if (!m_abandoned)
        m_answer = a;
    m_answered.notify_all();
}

void JobChannel::abandon()
{
    m_cancel.cancel();
    std::lock_guard lock(m_mutex);
    m_abandoned = true;
    m_answered.notify_all();
}

} // namespace qb
