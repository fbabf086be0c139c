#pragma once

#include "platform/Money.h"
#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// The "381" summary record, one per payer with slips: its first 672 bytes follow the payer's
// slips in "T5RCTTAX.001"; the whole 772 go to "RCSumsT5" for the reports.
struct RctSumsT5 {
    static constexpr int Length = 772;

    std::int64_t RCTTYPE = 0;
    QString T5_FILERNUMBERALPHA;
    QString SLIPNAME_01;
    QString SLIPNAME_02;
    QString FILERNAME_03;
    QString SLIPADDR_01;
    QString SLIPADDR_02;
    QString SLIPCITY;
    QString SLIPPROV;
    QString SLIPCOUNTRY_CODE;
    QString SLIPPCODE;
    QString CONTACTNAME;
    std::int64_t CONTACTPHONE = 0;
    QString BANKTRANSIT;
    std::int64_t YEAR = 0;
    Money DVDACTUAL_10;
    Money DVDTAXABLE_11;
    Money FEDDVDTAXCR_12;
    Money DVDACTUAL_24;
    Money DVDTAXABLE_25;
    Money FEDDVDTAXCR_26;
    Money CDNINTEREST;
    Money CDNOTHERINC;
    Money FOREIGNGROSS;
    Money FOREIGNTAX;
    Money CDNROYALTY;
    Money CAPGAINS;
    Money ANNUITIES;
    Money RESOURCE;
    std::int64_t NUMBERSLIPS = 0;
    QString ACCTNUMT5;
    QString OLVEXPAYERUSER_ID;
    std::int64_t OLVEXRCTDISKNUMBER = 0;

    static const Layout<RctSumsT5>& layout();
};

} // namespace qb
