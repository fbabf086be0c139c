#pragma once

#include "platform/OwnMessage.h"

#include <QStringList>

#include <optional>

namespace qb {

class T5SlipReader;

// What a T5 slip job tells before it prints: the rows it skips because their recipient or
// payer is gone, the slips whose other-information amounts cannot all be shown, and the slips
// left out because a value does not fit whole in its box of the chosen forms.
struct T5SlipCheck {
    QStringList skipped;
    QStringList incomplete;
    // "payer - recipient: Box 24, Box 10"
    QStringList unfit;
    std::int64_t slips = 0;

    // Reads the whole print list; `plainPaper` for the plain-paper forms, else the government
    // ones. Box names are in `language`.
    static T5SlipCheck of(T5SlipReader& reader, bool plainPaper, Language language);
    // A Yes/No question whether to go on; nullopt when there is nothing to tell.
    std::optional<OwnMessage> question(Language language) const;
};

} // namespace qb
