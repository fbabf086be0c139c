#pragma once

#include "platform/MessageCatalogue.h"

namespace qb {

enum class Answer { Ok, Yes, No, Cancel };

// Where the program's messages go: the message boxes in the program, a recorder in tests.
// The language is taken when the message is shown.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual Answer report(int id, const MessageArgs& args) = 0;
};

// Answers every message with Ok (or Yes for questions) and keeps nothing: for tools without a user.
class SilentSink : public MessageSink {
public:
    Answer report(int id, const MessageArgs& args) override;
};

} // namespace qb
