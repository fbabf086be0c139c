#pragma once

#include "platform/job/Job.h"
#include "platform/job/JobChannel.h"
#include "platform/job/JobOutcome.h"

#include <functional>
#include <memory>

namespace qb::test {

// Runs a job's worker part on the calling thread: each message it shows goes to `sink` at once,
// and `onProgress` is told each progress as the part reports it, while the part waits, so that
// it can press Cancel at an exact record.
inline JobOutcome runInline(const std::function<JobOutcome(Job&)>& part, MessageSink& sink,
                            std::function<void(const JobProgress&, JobChannel&)> onProgress = {})
{
    std::shared_ptr<JobChannel> channel;
    channel = std::make_shared<JobChannel>([&channel, &sink, &onProgress] {
        if (auto p = channel->takeProgress(); p && onProgress)
            onProgress(*p, *channel);
        channel->serve(sink);
    });
    Job job(*channel);
    return part(job);
}

} // namespace qb::test
