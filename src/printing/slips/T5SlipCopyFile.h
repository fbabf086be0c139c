#pragma once

#include "platform/MessageCatalogue.h"
#include "printing/slips/T5SlipChain.h"

#include <QString>

namespace qb {

// Where a copy set goes when a job prints into a file and has more than one set: a file of its
// own beside the chosen one, named after its copy ("Slips.pdf" gives "Slips - Recipient.pdf"),
// so that no set overwrites another.
class T5SlipCopyFile {
public:
    static QString copyName(T5SlipCopy copy, Language language);
    static QString path(const QString& chosen, T5SlipCopy copy, Language language);
};

} // namespace qb
