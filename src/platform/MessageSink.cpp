/*
 * Replies without showing anything; an id missing from the catalogue gets Ok, an own message its
 * default button.
 */
#include "platform/MessageSink.h"

namespace qb {

Answer SilentSink::report(int id, const MessageArgs&)
{
    const MessageDef* def = MessageCatalogue::find(id);
    return def && def->level == MessageLevel::Question ? Answer::Yes : Answer::Ok;
}

Answer SilentSink::show(const OwnMessage& message)
{
    return message.defaultButton;
}

} // namespace qb
