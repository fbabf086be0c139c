#include "platform/job/JobRunner.h"

#include "platform/UiContext.h"
#include "platform/job/JobChannel.h"

#include <QPointer>
#include <QThread>

#include <exception>
#include <optional>

namespace qb {

// Written by the worker before its thread ends, read on the GUI thread after it ended.
struct JobRunner::Ending {
    JobOutcome outcome;
    std::optional<QString> thrown;
};

JobRunner::JobRunner(QString procedure, MessageSink& gui, QObject* parent)
    : QObject(parent), m_procedure(std::move(procedure)), m_gui(gui)
{
}

JobRunner::~JobRunner()
{
    if (!m_thread)
        return;
    m_channel->abandon();
    m_thread->wait();
}

bool JobRunner::run(Part part)
{
    if (m_channel)
        return false;
    // The worker posts to this object; the destructor waits for the worker, so it outlives them.
    m_channel = std::make_shared<JobChannel>(
        [this] { QMetaObject::invokeMethod(this, &JobRunner::deliver, Qt::QueuedConnection); });
    m_ending = std::make_shared<Ending>();
    m_thread.reset(
        QThread::create([channel = m_channel, ending = m_ending, part = std::move(part)] {
            Job job(*channel);
            try {
                ending->outcome = part(job);
            } catch (const std::exception& e) {
                ending->thrown = QString::fromUtf8(e.what());
            } catch (...) {
                ending->thrown = QString();
            }
            // A part that met Cancel did not do all its records, whatever it says.
            if (job.m_sawCancel && ending->outcome.status == JobStatus::Completed)
                ending->outcome = JobOutcome::cancelled();
        }));
    m_thread->setObjectName(m_procedure);
    connect(m_thread.get(), &QThread::finished, this, &JobRunner::partEnded);
    m_thread->start();
    return true;
}

void JobRunner::cancel()
{
    if (m_channel)
        m_channel->cancel();
}

void JobRunner::deliver()
{
    // Kept alive through the event loop of a message box.
    const std::shared_ptr<JobChannel> channel = m_channel;
    if (!channel)
        return;
    if (auto p = channel->takeProgress())
        emit progressed(*p);
    channel->serve(m_gui);
}

void JobRunner::partEnded()
{
    if (!m_thread)
        return;
    m_thread->wait();
    m_thread.reset();
    if (auto p = m_channel->takeProgress())
        emit progressed(*p);
    JobOutcome outcome = std::move(m_ending->outcome);
    if (m_ending->thrown) {
        const Language language = uiContext().language();
        OwnMessage m =
            ownMessage(language, u"Job Stopped", u"%1 stopped on an error and did not complete.|%2",
                       u"Traitement arrêté",
                       u"%1 s'est arrêté sur une erreur sans être terminé.|%2", MessageIcon::Stop);
        const QString what = !m_ending->thrown->isEmpty()   ? *m_ending->thrown
                             : language == Language::French ? QStringLiteral("Erreur inconnue.")
                                                            : QStringLiteral("Unknown error.");
        m.text = m.text.arg(m_procedure, what);
        const QPointer<JobRunner> self(this);
        m_gui.show(m);
        if (!self)
            return;
        outcome = JobOutcome::failed(m.lines());
    }
    // A part that failed on a reported error ends with that error, as the user read it.
    if (outcome.status == JobStatus::Failed && outcome.message.isEmpty())
        outcome.message = m_channel->lastShown();
    m_channel.reset();
    m_ending.reset();
    // Last: a receiver may start the next part, or delete this runner.
    emit finished(outcome);
}

} // namespace qb
