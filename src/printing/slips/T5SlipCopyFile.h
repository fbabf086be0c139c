#pragma once

#include "platform/MessageCatalogue.h"
#include "printing/slips/SlipChain.h"

#include <QString>

namespace qb {

// Where a copy set goes when a job prints into a file and has more than one set: a file of its
// own beside the chosen one, named after its copy ("Slips.pdf" gives "Slips - Recipient.pdf"),
// so that no set overwrites another.
class T5SlipCopyFile {
public:
    static QString copyName(SlipCopy copy, Language language);
    static QString path(const QString& chosen, SlipCopy copy, Language language);
};

} // namespace qb
