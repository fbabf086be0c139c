#pragma once

#include "core/data/Recipient.h"
#include "platform/store/Dictionary.h"

#include <QString>

#include <optional>

namespace qb {

// Which recipients a job takes, as a test of one record and as a condition of a read, both from
// one table: 601 needs a T5 slip, 602 both slips, every other job takes every recipient.
bool jobWantsRecipient(int job, const Recipient& r);
// The condition on the recipient file's columns; nullopt when the job takes every recipient.
std::optional<SqlCondition> jobRecipientCondition(int job);

// Which payers a job lists: the filing jobs only the payers of the tax year (Quebec: filing by
// Internet, method 3 or more); nullopt when it lists every payer.
std::optional<SqlCondition> jobPayerCondition(int job, const QString& taxYear);

} // namespace qb
