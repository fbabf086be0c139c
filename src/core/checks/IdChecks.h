#pragma once

#include "core/checks/ValidateQuebecId.h"
#include "core/checks/ValidateSinGst.h"
#include "platform/MessageSink.h"

namespace qb {

enum class IdKind { SinGst, QuebecId };

// The message of a number that failed its check.
OwnMessage invalidIdMessage(IdKind kind, Language language);
// That message, in the language in force.
void reportInvalidId(IdKind kind, MessageSink& sink);

// The checks with their message on failure; the caller puts the focus back.
bool checkSinGst(std::int64_t number, MessageSink& sink);
bool checkQuebecId(std::int64_t value, MessageSink& sink);

} // namespace qb
