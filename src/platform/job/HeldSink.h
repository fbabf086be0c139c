#pragma once

#include "platform/MessageSink.h"

#include <utility>
#include <variant>
#include <vector>

namespace qb {

// The messages of a piece of work done on another thread, kept for the job to show when it
// reaches that piece in order: a piece that turns out not to be needed shows nothing. Each is
// answered as SilentSink answers it.
class HeldSink : public SilentSink {
public:
    using Held = std::variant<std::pair<int, MessageArgs>, OwnMessage>;

    Answer report(int id, const MessageArgs& args) override;
    Answer show(const OwnMessage& message) override;
    // The messages kept since the last take, in the order they came.
    std::vector<Held> take() { return std::exchange(m_held, {}); }

    // Shows `held` on `sink`, in order.
    static void showOn(MessageSink& sink, const std::vector<Held>& held);

private:
    std::vector<Held> m_held;
};

} // namespace qb
