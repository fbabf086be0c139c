#pragma once

#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// One recipient to print for one operator and job ("PrintOne45").
struct PrintOne45 {
    enum Key { KeyAutoInc, KeyPrintSeq };

    std::int32_t AUTOINC = 0;
    std::int32_t USER = 0;
    std::int16_t TAGNUMBER = 0;
    std::int32_t PAYERAUTOINC = 0;
    QString NAME;
    std::int32_t RCPTAUTOINC = 0;

    static const Layout<PrintOne45>& layout();
};

} // namespace qb
