#pragma once

#include "platform/OwnMessage.h"

#include <QStringList>

#include <optional>

namespace qb {

class T5SlipReader;

// What a T5 slip job tells before it prints: the rows it skips because their recipient or
// payer is gone, and the slips whose other-information amounts cannot all be shown.
struct T5SlipCheck {
    QStringList skipped;
    QStringList incomplete;
    std::int64_t slips = 0;

    // Reads the whole print list.
    static T5SlipCheck of(T5SlipReader& reader);
    // A Yes/No question whether to go on; nullopt when there is nothing to tell.
    std::optional<OwnMessage> question(Language language) const;
};

} // namespace qb
