#pragma once

#include "printing/slips/T5SlipRun.h"

namespace qb {

// The government, payer, office and extra copies on plain letter paper over our drawing of the
// form: three slips a sheet with the caption of the copy, each payer from a new sheet; the
// positions a payer leaves free show the empty form.
class FormT5Slip3upPlain {
public:
    static T5SlipPages run(T5SlipRun& run, bool governmentCopy);
};

} // namespace qb
