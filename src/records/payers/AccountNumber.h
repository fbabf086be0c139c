#pragma once

#include "platform/MessageSink.h"

#include <cstdint>

namespace qb {

// The check of a payer's federal account number when it is accepted: its business number (the
// first nine of its thirteen digits) must pass ValidateSinGst; 0 passes. A failure shows the SIN
// message through `sink`.
bool checkAccountNumber(std::int64_t account, MessageSink& sink);

} // namespace qb
