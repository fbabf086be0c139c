#pragma once

#include "core/data/Payer.h"

namespace qb {

// The lines of a payer's slip address that a new payer's summary address follows.
enum class SlipLine { Name1, Name2, Address1, Address2, City, PostalCode };

// What the summary address of a payer being inserted takes from the slip line just accepted:
// the same line while the summary's is blank; the second name line is added to the summary name
// after a blank while that name is still the first line (cut to the summary name's width).
void copySlipLineToSummary(Payer& p, SlipLine accepted);

// The summary province with its id, and the summary country code with its id, take the slip's.
void copySlipProvinceToSummary(Payer& p);

} // namespace qb
