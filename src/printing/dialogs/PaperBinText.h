#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

namespace qb {

// The text shown for a paper bin of the settings; `labels`: the label dialog, where bin 15
// also reads "Auto select".
QString paperBinText(int bin, bool labels, Language language);

} // namespace qb
