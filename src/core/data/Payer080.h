#pragma once

#include "platform/Money.h"
#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// A payer of last year's edition ("QBWP080.TPS"), read by the prior-year transfer only. Its
// summary groups differ from this year's payer; the other fields have the same names.
struct Payer080 {
    enum Key { KeyAutoInc, KeySumName, KeyUser };

    std::int32_t AUTOINC = 0;
    QString USER_ID;
    QString SLIPNAME_01;
    QString SLIPNAME_02;
    QString SLIPADDR_01;
    QString SLIPADDR_02;
    QString SLIPCITY;
    QString SLIPPCODE;
    QString SLIPPROV;
    QString SLIPCOUNTRY_CODE;
    QString SUMNAME;
    QString SUMADDR_01;
    QString SUMADDR_02;
    QString SUMCITY;
    QString SUMPROV;
    QString SUMPCODE;
    QString SUMCOUNTRY_CODE;
    QString YEAR;
    QString CURRENCY_CODE;
    QString BANKTRANSIT;
    std::uint8_t OMITUSERID = 0;
    std::int16_t NUMBERONFILE = 0;
    std::int16_t NUMBERSLIPST5 = 0;
    std::int16_t NUMBERSLIPSR3 = 0;
    QString MEMO;
    // Federal summary.
    std::int64_t BUSNUMPD7A = 0;
    std::int64_t BUSNUMT2 = 0;
    QString T5_FILERNUMBER;
    Money UNCLAIMEDAMOUNTS;
    Money UNCLAIMEDTAX;
    std::uint8_t FILEDLASTYEAR = 0;
    std::uint8_t LANGUAGEISFRENCH = 0;
    QString FILINGMETHOD;
    QString SUMMARYTYPE;
    // Quebec summary.
    std::int64_t QUEENTERPRISENUM = 0;
    std::int64_t QUEIDENTIFIER = 0;
    QString QUEBRANCHNUMBER;
    Money QUEUNCLAIMEDTAX;
    Money QUENOTFILED;
    QString QUEMAGMEDIAINTENTIONS;
    QString QUEFILINGMETHOD;
    QString QUESUMMARYTYPE;
    // Contact and certification.
    QString T1013_CONSENT;
    QString FILERNAME_03;
    std::uint8_t CONTACTDEFAULT = 0;
    QString CONTACTNAME;
    std::int64_t CONTACTPHONE = 0;
    std::uint8_t CERTIFYDATE = 0;
    std::uint8_t CERTIFYDEFAULT = 0;
    QString CERTIFYTITLE;
    // Lookup ids of the coded fields.
    std::int32_t PDL_SLIPPROV = 0;
    std::int32_t PDL_SLIPCOUNTRY = 0;
    std::int32_t PDL_SUMCOUNTRY = 0;
    std::int32_t PDL_SUMPROV = 0;
    std::int32_t PDL_CURRENCY = 0;

    static const Layout<Payer080>& layout();
};

} // namespace qb
