#pragma once

#include "core/data/Recipient.h"

namespace qb {

// Rebuilds the name lines of an individual ("1") or a joint account ("2") from the person
// fields, each "Surname, Given I" cut to the line's width; a line of fewer than two characters
// (no name at all) is blank. An individual's second line is blank; other types keep their lines.
void buildNameLines(Recipient& r);

} // namespace qb
