#pragma once

#include "platform/MessageSink.h"
#include "platform/OwnMessage.h"

#include <QString>

namespace qb {

// Shows messages: message boxes in the program, a recorder in tests.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual Answer present(const OwnMessage& message) = 0;
};

// A beep, then the message box. Only on the GUI thread.
Answer showMessage(const OwnMessage& message);
// Replaces the presenter (tests); nullptr restores the message boxes.
void setMessagePresenter(MessagePresenter* presenter);

// The catalogue's messages, shown in the language in force when they are shown.
class CatalogueSink : public MessageSink {
public:
    Answer report(int id, const MessageArgs& args) override;
    Answer show(const OwnMessage& message) override;
};

} // namespace qb
