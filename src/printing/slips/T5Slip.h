#pragma once

#include "printing/slips/T5SlipView.h"

#include <cstdint>

namespace qb {

// One row of the T5 slip print list, ready to print.
struct T5Slip {
    std::int32_t payer = 0;
    QString name; // the recipient's first name line, to name the slip in messages
    T5SlipView view;
    QString payerName = QString(); // the payer's summary name, for the same
};

} // namespace qb
