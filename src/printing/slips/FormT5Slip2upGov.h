#pragma once

#include "printing/dialogs/AlignmentLoop.h"
#include "printing/slips/T5SlipRun.h"

namespace qb {

// The recipient copies on the preprinted government forms (legal, three positions a sheet):
// two copies of each slip on a sheet of its own. In test mode the first slip's sheet carries
// the test slip in all three positions and the run ends there.
class FormT5Slip2upGov {
public:
    static T5SlipPages run(T5SlipRun& run, bool test, AlignmentOffsets offsets);
};

} // namespace qb
