#pragma once

#include "platform/OwnMessage.h"

namespace qb {

// The message of a print dialog's Continue with nothing chosen to print.
OwnMessage requiredCopyMessage(Language language);

} // namespace qb
