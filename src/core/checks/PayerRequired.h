#pragma once

#include "platform/OwnMessage.h"

namespace qb {

// "Payer Required": a command that works on the selected payer found none.
OwnMessage payerRequiredMessage(Language language);

} // namespace qb
