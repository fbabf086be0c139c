#pragma once

#include "platform/MessageSink.h"

namespace qb {

class JobChannel;

// The sink of a worker part and of its Dictionary: each message is shown on the GUI thread, and
// the worker waits for the user's answer.
class ForwardingSink : public MessageSink {
public:
    explicit ForwardingSink(JobChannel& channel) : m_channel(channel) {}

    Answer report(int id, const MessageArgs& args) override;
    Answer show(const OwnMessage& message) override;

private:
    JobChannel& m_channel;
};

} // namespace qb
