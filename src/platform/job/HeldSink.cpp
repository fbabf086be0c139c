/*
 * Records messages in order while answering them silently, so that showOn() can replay them later
 * on another sink.
 */
#include "platform/job/HeldSink.h"

namespace qb {

Answer HeldSink::report(int id, const MessageArgs& args)
{
    m_held.emplace_back(std::pair{id, args});
    return SilentSink::report(id, args);
}

Answer HeldSink::show(const OwnMessage& message)
{
    m_held.emplace_back(message);
    return SilentSink::show(message);
}

void HeldSink::showOn(MessageSink& sink, const std::vector<Held>& held)
{
    // The sink's answers are dropped: the work has already gone on with the silent ones.
    for (const Held& h : held) {
        if (const auto* report = std::get_if<std::pair<int, MessageArgs>>(&h))
            sink.report(report->first, report->second);
        else
            sink.show(std::get<OwnMessage>(h));
    }
}

} // namespace qb
