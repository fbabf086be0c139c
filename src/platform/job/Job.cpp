/*
 * Gives a worker part its view of the job by passing its calls on to the channel.
 */
#include "platform/job/Job.h"

#include "platform/job/JobChannel.h"

namespace qb {

Job::Job(JobChannel& channel) : m_channel(channel), m_sink(channel) {}

bool Job::cancelled()
{
    // Stays set once seen; JobRunner reads it to turn a completed outcome into a cancelled one.
    if (m_channel.isCancelled())
        m_sawCancel = true;
    return m_sawCancel;
}

void Job::progress(std::int64_t done, std::int64_t total, const QString& text)
{
    m_channel.setProgress(JobProgress{done, total, text});
}

QString Job::lastMessage() const
{
    return m_channel.lastShown();
}

} // namespace qb
