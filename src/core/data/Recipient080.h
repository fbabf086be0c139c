/*
 * Holds one row of the earlier recipient table as plain members, with a layout accessor for
 * reading it through the store.
 */
#pragma once

#include "platform/Money.h"
#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// A recipient of last year's edition ("QBWC080.TPS"), read by the prior-year transfer only: this
// year's recipient with REPORTCODE where DATATYPE is now, and without SERIAL_R3_MFILE_PRIOR.
struct Recipient080 {
    // Same names in the same order as Recipient::Key, so a key has the same number in both
    // structs.
    enum Key { KeyName, KeyUser, KeyAutoInc, KeyPayer };

    std::int32_t PAYERAUTOINC = 0;
    std::int32_t AUTOINC = 0;
    QString USER_ID;
    QString NAME_01;
    QString NAME_02;
    QString ADDR_01;
    QString ADDR_02;
    QString CITY;
    // Starts empty, like COUNTRY_CODE and RCPTTYPE below; Recipient starts these as BC, CAN and 1.
    QString PROV;
    QString PCODE;
    QString COUNTRY_CODE;
    std::int32_t SIN_1 = 0;
    QString SURNAME_1;
    QString GIVEN_1;
    QString INITIAL_1;
    std::int32_t SIN_2 = 0;
    QString SURNAME_2;
    QString GIVEN_2;
    QString INITIAL_2;
    std::uint8_t PRINT_T5 = 0;
    std::uint8_t PRINT_R3 = 0;
    QString RCPTTYPE;
    QString REPORTCODE;
    QString NOTE;
    QString BANKTRANSIT;
    QString BANKACCOUNT;
    std::uint8_t LANGUAGEISFRENCH = 0;
    QString QUEOTHERID;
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
    std::uint32_t SERIAL_R3_LASER = 0;
    std::uint32_t SERIAL_R3_MFILE = 0;
    // Both lookup ids start at 0 here, not at Recipient's 183 and 4, so a fresh object carries no
    // preset province or country.
    std::int32_t PDL_PROV = 0;
    std::int32_t PDL_COUNTRY = 0;

    static const Layout<Recipient080>& layout();
};

} // namespace qb
