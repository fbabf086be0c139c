#pragma once

#include "printing/dialogs/AlignmentLoop.h"
#include "printing/slips/T5SlipRun.h"

namespace qb {

// The government, payer, office and extra copies on the preprinted government forms: three
// slips a sheet, each payer from a new sheet. The copy changes nothing on these forms.
class FormT5Slip3upGov {
public:
    static T5SlipPages run(T5SlipRun& run, bool governmentCopy, AlignmentOffsets offsets);
};

} // namespace qb
