#pragma once

#include "core/data/Lookup.h"
#include "core/data/Payer.h"
#include "platform/store/FileManager.h"

namespace qb {

// A new payer as the payer window starts it, after the file's initial values: the current tax
// year; the settings' default province with its country on both addresses, each country then
// following its province; the currency "CAD" when the lookup file has it. `lookup` must be open.
void primeNewPayer(Payer& p, FileManager<Lookup>& lookup);

} // namespace qb
