#pragma once

#include "platform/OwnMessage.h"

namespace qb {

// Where the program's messages go: the message boxes in the program, a recorder in tests.
// The language is taken when the message is shown.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual Answer report(int id, const MessageArgs& args) = 0;
    // One of the program's own messages, already in the language it is shown in.
    virtual Answer show(const OwnMessage& message) = 0;
};

// Answers every message with Ok (or Yes for questions) and keeps nothing: for tools without a user.
class SilentSink : public MessageSink {
public:
    Answer report(int id, const MessageArgs& args) override;
    Answer show(const OwnMessage& message) override;
};

} // namespace qb
