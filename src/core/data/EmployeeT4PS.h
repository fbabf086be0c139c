#pragma once

#include "platform/Money.h"
#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// An employee of the companion T4PS program's 2008 edition ("QBYC080.TPS"), read by the T4PS
// transfer only.
struct EmployeeT4PS {
    enum Key { KeyName, KeyUser, KeyAutoInc, KeyPayer };

    std::int32_t PAYERAUTOINC = 0;
    std::int32_t AUTOINC = 0;
    QString USER_ID;
    QString SURNAME_1;
    QString GIVEN_1;
    QString INITIAL_1;
    QString NAME_01;
    QString NAME_02;
    QString ADDR_01;
    QString ADDR_02;
    QString CITY;
    QString PROV;
    QString PCODE;
    QString COUNTRY_CODE;
    std::int32_t SIN_1 = 0;
    std::uint8_t PRINT_T4PS = 0;
    std::uint8_t PRINT_R25 = 0;
    std::uint8_t LANGUAGEISFRENCH = 0;
    // T4PS slip amounts.
    Money DVDACTUAL_24;
    Money DVDTAXABLE_25;
    Money FEDDVDTAXCR_26;
    Money DVDACTUAL_30;
    Money DVDTAXABLE_31;
    Money FEDDVDTAXCR_32;
    Money CAPGAINS;
    Money OTHERINC;
    Money FORFEITED;
    Money FGN_NONBUS;
    Money FGN_CAPGAIN;
    Money FGN_TAXPAID;
    // RL-25 items.
    QString TYPE_CODE;
    QString REPORT_CODE;
    QString QUEIDENTITY;
    Money QUENOTEAMT;
    // Lookup ids of the coded fields.
    std::int32_t PDL_PROV = 0;
    std::int32_t PDL_COUNTRY = 0;

    static const Layout<EmployeeT4PS>& layout();
};

} // namespace qb
