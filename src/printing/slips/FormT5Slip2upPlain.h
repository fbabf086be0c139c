#pragma once

#include "printing/slips/T5SlipRun.h"

namespace qb {

// The recipient copies on plain letter paper over our drawing of the form: two copies of each
// slip on a sheet of its own, with the form's text in the recipient's language.
class FormT5Slip2upPlain {
public:
    static T5SlipPages run(T5SlipRun& run);
};

} // namespace qb
