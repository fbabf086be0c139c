#pragma once

#include "platform/Money.h"
#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// The "180" slip record of "T5RCTTAX.001" (672 bytes), one per recipient with a T5 slip.
struct RctSlipsT5 {
    std::int64_t RCTTYPE = 0;
    QString SURNAME_1;
    QString GIVEN_1;
    QString INITIAL_1;
    QString SURNAME_2;
    QString GIVEN_2;
    QString INITIAL_2;
    std::int64_t SIN_1 = 0;
    std::int64_t BUSNUM_1 = 0;
    QString NAME_01;
    QString NAME_02;
    QString ADDR_01;
    QString ADDR_02;
    QString CITY;
    QString PROV;
    QString COUNTRY_CODE;
    QString PCODE;
    QString PAYERACCTNUMT5;
    QString BANKTRANSIT;
    QString BANKACCOUNT;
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
    // Blanks: the recipient record has no amount for it.
    QString RESOURCE;
    QString REPORTCODE;
    QString RCPTTYPE;
    QString PAYERCURRENCY_CODE;

    static const Layout<RctSlipsT5>& layout();
};

} // namespace qb
