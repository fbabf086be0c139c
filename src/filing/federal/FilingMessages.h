#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/OwnMessage.h"

namespace qb {

// The messages of the federal filing job, in English and French.
class FilingMessages {
public:
    // Why a file cannot be made in a folder.
    enum class FolderFault {
        ReadOnly,
        DiskFull,
        Other, // the system's text says why, if it gave one
    };

    static OwnMessage transmitterMissing(Language language);
    static OwnMessage transmitterNumberMissing(Language language);
    static OwnMessage runInProgress(Language language);
    // The lock that keeps a second run out cannot be made in the working folder.
    static OwnMessage lockNotMade(Language language, const QString& folder, FolderFault fault,
                                  const QString& systemText = {});
    // A value that cannot go into the file: names the payer, the recipient (when there is one)
    // and the field with why.
    static OwnMessage valueRefused(Language language, const QString& payer,
                                   const QString& recipient, const QString& why);
    static OwnMessage fileNotWritten(Language language, const QString& file, const QString& why);
    static OwnMessage cancelled(Language language);
    static OwnMessage written(Language language, const QString& path);
};

} // namespace qb
