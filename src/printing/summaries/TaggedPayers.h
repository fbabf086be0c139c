#pragma once

#include "core/data/DataDictionary.h"

#include <functional>

namespace qb {

// The payers an operator tagged for a job, in the order of their summary name, each read when
// its turn comes (a payer deleted meanwhile is passed over). `each` returns false to stop;
// false then, or when a file fails.
bool forEachTaggedPayer(DataDictionary& d, std::int32_t user, int job,
                        const std::function<bool(const Payer&)>& each);
// A payer's recipients in the order of their number.
void forEachRecipientOf(DataDictionary& d, std::int32_t payer,
                        const std::function<void(const Recipient&)>& each);

} // namespace qb
