#pragma once

#include "core/data/DataDictionary.h"

namespace qb {

// The payers' side of a tagging run's Continue: stamps each tag row of (user, job) with its
// payer's id and summary name, dropping the tags whose payer no longer exists, and returns the
// number stamped.
int stampPayerTags(DataDictionary& d, std::int32_t user, int job);

// Rebuilds the print list of (user, job) in one transaction: from the recipients of the tagged
// payers, or from the tagged recipients. Tags whose record no longer exists add nothing. Returns
// the number of rows written, or -1 when the transaction failed (nothing changed).
int rebuildPrintListFromPayers(DataDictionary& d, std::int32_t user, int job);
int rebuildPrintListFromRecipients(DataDictionary& d, std::int32_t user, int job);

} // namespace qb
