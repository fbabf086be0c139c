#pragma once

#include "platform/store/Layout.h"

#include <QString>

#include <cstdint>

namespace qb {

// A payer of the companion T4PS program's 2008 edition ("QBYP080.TPS"), read by the T4PS
// transfer only.
struct PayerT4PS {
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
    QString YEAR;
    std::int16_t NUMBERONFILE = 0;
    std::int16_t NUMBERSLIPST4PS = 0;
    QString MEMO;
    QString SLIPNAMET4PS;
    // Federal summary.
    QString PLANNAME;
    QString TRUSTEE_01;
    QString TRUSTEE_02;
    QString TRUSTEE_03;
    std::uint8_t LANGUAGEISFRENCH = 0;
    QString FILINGMETHOD;
    QString SUMMARYTYPE;
    // Contact and certification.
    QString T1013_CONSENT;
    QString FILERNAME_03;
    std::uint8_t CONTACTDEFAULT = 0;
    QString CONTACTNAME;
    std::int64_t CONTACTPHONE = 0;
    std::int64_t CONTACTPHONEEXTN = 0;
    std::uint8_t CERTIFYDATE = 0;
    std::uint8_t CERTIFYDEFAULT = 0;
    QString CERTIFYTITLE;
    // Lookup ids of the coded fields.
    std::int32_t PDL_SLIPPROV = 0;
    std::int32_t PDL_SLIPCOUNTRY = 0;

    static const Layout<PayerT4PS>& layout();
};

} // namespace qb
