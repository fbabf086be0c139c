#pragma once

#include "platform/Money.h"
#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// One issuer of slips ("QBWP090.TPS"). Member initialisers are the initial values of a new payer.
struct Payer {
    enum Key { KeyAutoInc, KeySumName, KeyUser };

    std::int32_t AUTOINC = 0;
    QString USER_ID;
    // Name and address printed on the slips.
    QString SLIPNAME_01;
    QString SLIPNAME_02;
    QString SLIPADDR_01;
    QString SLIPADDR_02;
    QString SLIPCITY;
    QString SLIPPCODE;
    QString SLIPPROV = QStringLiteral("BC");
    QString SLIPCOUNTRY_CODE = QStringLiteral("CAN");
    // Name and address printed on the summary.
    QString SUMNAME;
    QString SUMADDR_01;
    QString SUMADDR_02;
    QString SUMCITY;
    QString SUMPROV = QStringLiteral("BC");
    QString SUMPCODE;
    QString SUMCOUNTRY_CODE = QStringLiteral("CAN");
    // Miscellaneous.
    QString YEAR = QStringLiteral("2009");
    QString CURRENCY_CODE = QStringLiteral("CAD");
    QString BANKTRANSIT;
    std::uint8_t OMITUSERID = 0;
    // Counters are 32-bit: a payer may have more than 32,767 recipients.
    std::int32_t NUMBERONFILE = 0;
    std::int32_t NUMBERSLIPST5 = 0;
    std::int32_t NUMBERSLIPSR3 = 0;
    QString MEMO;
    // Federal summary.
    std::int64_t ACCTNUMT5 = 0;
    Money UNCLAIMEDAMOUNTS;
    Money UNCLAIMEDTAX;
    std::uint8_t FILEDLASTYEAR = 1;
    std::uint8_t LANGUAGEISFRENCH = 0;
    std::uint8_t ADDITIONALSUMMARY = 0;
    QString FILINGMETHOD = QStringLiteral("1");
    QString DATATYPE = QStringLiteral("1");
    // Quebec summary.
    std::int64_t QUEENTERPRISENUM = 0;
    std::int64_t QUEIDENTIFIER = 0;
    QString QUEBRANCHNUMBER;
    Money QUEUNCLAIMEDTAX;
    Money QUENOTFILED;
    std::uint8_t QUEADDITIONALSUMMARY = 0;
    QString QUEFILINGMETHOD = QStringLiteral("1");
    QString QUEDATATYPE = QStringLiteral("1");
    // Contact and certification.
    QString T1013_CONSENT = QStringLiteral("2");
    QString FILERNAME_03;
    std::uint8_t CONTACTDEFAULT = 1;
    QString CONTACTNAME;
    std::int64_t CONTACTPHONE = 0;
    std::uint8_t CERTIFYDATE = 1;
    std::uint8_t CERTIFYDEFAULT = 1;
    QString CERTIFYTITLE;
    // Lookup ids of the coded fields.
    std::int32_t PDL_SLIPPROV = 183;
    std::int32_t PDL_SLIPCOUNTRY = 4;
    std::int32_t PDL_SUMCOUNTRY = 4;
    std::int32_t PDL_SUMPROV = 183;
    std::int32_t PDL_CURRENCY = 155;

    static const Layout<Payer>& layout();
};

} // namespace qb
