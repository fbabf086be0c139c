#pragma once

#include "platform/Money.h"
#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// One slip holder of one payer ("QBWC090.TPS"). Member initialisers are the initial values.
struct Recipient {
    enum Key { KeyName, KeyUser, KeyAutoInc, KeyPayer };

    std::int32_t PAYERAUTOINC = 0;
    std::int32_t AUTOINC = 0;
    QString USER_ID;
    // Name and address.
    QString NAME_01;
    QString NAME_02;
    QString ADDR_01;
    QString ADDR_02;
    QString CITY;
    QString PROV = QStringLiteral("BC");
    QString PCODE;
    QString COUNTRY_CODE = QStringLiteral("CAN");
    // First and second person.
    std::int32_t SIN_1 = 0;
    QString SURNAME_1;
    QString GIVEN_1;
    QString INITIAL_1;
    std::int32_t SIN_2 = 0;
    QString SURNAME_2;
    QString GIVEN_2;
    QString INITIAL_2;
    // Miscellaneous.
    std::uint8_t PRINT_T5 = 0;
    std::uint8_t PRINT_R3 = 0;
    QString RCPTTYPE = QStringLiteral("1");
    QString DATATYPE = QStringLiteral("1");
    QString NOTE;
    QString BANKTRANSIT;
    QString BANKACCOUNT;
    std::uint8_t LANGUAGEISFRENCH = 0;
    QString QUEOTHERID;
    // Slip amounts.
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
    Money DVDTAXABLEQUE;
    Money QUEDVDTAXCR;
    // RL-3 serial numbers.
    std::uint32_t SERIAL_R3_LASER = 0;
    std::uint32_t SERIAL_R3_MFILE = 0;
    std::uint32_t SERIAL_R3_MFILE_PRIOR = 0;
    // Lookup ids of the coded fields.
    std::int32_t PDL_PROV = 183;
    std::int32_t PDL_COUNTRY = 4;

    static const Layout<Recipient>& layout();
};

} // namespace qb
