/*
 * Passes both kinds of message to the job's channel through one call, ask(), and returns its
 * answer to the caller.
 */
#include "platform/job/ForwardingSink.h"

#include "platform/job/JobChannel.h"

namespace qb {

Answer ForwardingSink::report(int id, const MessageArgs& args)
{
    return m_channel.ask(JobChannel::Message{id, args, std::nullopt});
}

Answer ForwardingSink::show(const OwnMessage& message)
{
    // An own message travels with id 0 and no arguments; a report leaves this last member empty.
    return m_channel.ask(JobChannel::Message{0, {}, message});
}

} // namespace qb
