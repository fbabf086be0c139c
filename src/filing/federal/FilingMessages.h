#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/OwnMessage.h"

namespace qb {

// The messages of the federal filing job, in English and French.
class FilingMessages {
public:
    static OwnMessage transmitterMissing(Language language);
    static OwnMessage transmitterNumberMissing(Language language);
    static OwnMessage runInProgress(Language language);
    // A value that cannot go into the file: names the payer, the recipient (when there is one)
    // and the field with why.
    static OwnMessage valueRefused(Language language, const QString& payer,
                                   const QString& recipient, const QString& why);
    static OwnMessage fileNotWritten(Language language, const QString& file, const QString& why);
    static OwnMessage cancelled(Language language);
    static OwnMessage written(Language language, const QString& path);
};

} // namespace qb
