#pragma once

#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// The "905" transmitter record that opens "T5RCTTAX.001" (672 bytes). The slip and summary
// records that follow it share its length and are told apart by their first three characters.
struct RctDataT5 {
    static constexpr int Length = 672;

    std::int64_t RCTTYPE = 0;
    QString FEDDATATYPE;
    QString TRANSMITTERALPHA;
    std::int64_t TRANSMITTERNUMERIC = 0;
    std::int64_t FEDTRANSMITTERTYPE = 0;
    std::int64_t SUMMARYCOUNT = 0;
    QString NAME01;
    QString NAME02;
    QString ADDR01;
    QString ADDR02;
    QString CITY;
    QString PROV;
    QString COUNTRY_CODE;
    QString POSTCODE;
    QString TECHNAME;
    std::int64_t TECHPHONE = 0;
    QString LANGCODE;

    static const Layout<RctDataT5>& layout();
};

} // namespace qb
