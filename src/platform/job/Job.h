#pragma once

#include "platform/job/ForwardingSink.h"

#include <QString>

#include <cstdint>

namespace qb {

class JobChannel;

// A running job as its worker part sees it, on the worker thread. The part works from the
// snapshot it was given when it started (never the process-wide values), creates its own
// Dictionary on sink(), and checks cancelled() between records.
class Job {
public:
    explicit Job(JobChannel& channel);

    // Where the part's messages and its Dictionary's reports go: each is shown on the GUI thread
    // and the part waits for the answer.
    MessageSink& sink() { return m_sink; }
    // True once Cancel was pressed: the part stops before its next record, and the job ends
    // cancelled whatever the part returns.
    bool cancelled();
    // Records done of records to do, and the text shown under the caption.
    void progress(std::int64_t done, std::int64_t total, const QString& text = {});
    // The text of the last message the part showed, as the user read it: what a part that
    // stops on a reported error ends with.
    QString lastMessage() const;

private:
    friend class JobRunner;

    JobChannel& m_channel;
    ForwardingSink m_sink;
    bool m_sawCancel = false;
};

} // namespace qb
