/*
 * Maps this year's payer record to its columns and declares the keys it can be read by. The struct
 * holds the values, while this description ties each member to a column name and, for text, a
 * length. It is built on the first call and is constant afterwards, so every caller works from one
 * instance.
 */
#include "core/data/Payer.h"

namespace qb {

const Layout<Payer>& Payer::layout()
{
    // The lambda lets the description be assembled in steps and still be stored as a constant.
    // Later calls skip it and return the same object.
    static const Layout<Payer> l = [] {
        Layout<Payer> d("Payer", QStringLiteral("PYR"));
        using P = Payer;
        // A column name here is also what keys and SQL conditions use: jobPayerCondition names
        // YEAR and QUEFILINGMETHOD as text, so renaming a column means changing those strings too,
        // and the compiler will not catch a mismatch. The three slip counters use longInt to match
        // their 32-bit members; last year's layout uses shortInt for the same names. Account and
        // phone numbers go through number because their members are 64-bit: a 13-digit value would
        // not fit in 32 bits.
        d.longInt("AUTOINC", &P::AUTOINC)
            .text("USER_ID", &P::USER_ID, 8)
            .text("SLIPNAME_01", &P::SLIPNAME_01, 30)
            .text("SLIPNAME_02", &P::SLIPNAME_02, 30)
            .text("SLIPADDR_01", &P::SLIPADDR_01, 30)
            .text("SLIPADDR_02", &P::SLIPADDR_02, 30)
            .text("SLIPCITY", &P::SLIPCITY, 26)
            .text("SLIPPCODE", &P::SLIPPCODE, 10)
            .text("SLIPPROV", &P::SLIPPROV, 2)
            .text("SLIPCOUNTRY_CODE", &P::SLIPCOUNTRY_CODE, 4)
            .text("SUMNAME", &P::SUMNAME, 47)
            .text("SUMADDR_01", &P::SUMADDR_01, 47)
            .text("SUMADDR_02", &P::SUMADDR_02, 47)
            .text("SUMCITY", &P::SUMCITY, 26)
            .text("SUMPROV", &P::SUMPROV, 2)
            .text("SUMPCODE", &P::SUMPCODE, 10)
            .text("SUMCOUNTRY_CODE", &P::SUMCOUNTRY_CODE, 4)
            .text("YEAR", &P::YEAR, 4)
            .text("CURRENCY_CODE", &P::CURRENCY_CODE, 4)
            .text("BANKTRANSIT", &P::BANKTRANSIT, 8)
            .byte("OMITUSERID", &P::OMITUSERID)
            .longInt("NUMBERONFILE", &P::NUMBERONFILE)
            .longInt("NUMBERSLIPST5", &P::NUMBERSLIPST5)
            .longInt("NUMBERSLIPSR3", &P::NUMBERSLIPSR3)
            .text("MEMO", &P::MEMO, 255)
            .number("ACCTNUMT5", &P::ACCTNUMT5, 13)
            .money("UNCLAIMEDAMOUNTS", &P::UNCLAIMEDAMOUNTS, 11)
            .money("UNCLAIMEDTAX", &P::UNCLAIMEDTAX, 11)
            .byte("FILEDLASTYEAR", &P::FILEDLASTYEAR)
            .byte("LANGUAGEISFRENCH", &P::LANGUAGEISFRENCH)
            .byte("ADDITIONALSUMMARY", &P::ADDITIONALSUMMARY)
            .text("FILINGMETHOD", &P::FILINGMETHOD, 1)
            .text("DATATYPE", &P::DATATYPE, 1)
            .number("QUEENTERPRISENUM", &P::QUEENTERPRISENUM, 11)
            .number("QUEIDENTIFIER", &P::QUEIDENTIFIER, 15)
            .text("QUEBRANCHNUMBER", &P::QUEBRANCHNUMBER, 10)
            .money("QUEUNCLAIMEDTAX", &P::QUEUNCLAIMEDTAX, 11)
            .money("QUENOTFILED", &P::QUENOTFILED, 11)
            .byte("QUEADDITIONALSUMMARY", &P::QUEADDITIONALSUMMARY)
            .text("QUEFILINGMETHOD", &P::QUEFILINGMETHOD, 1)
            .text("QUEDATATYPE", &P::QUEDATATYPE, 1)
            .text("T1013_CONSENT", &P::T1013_CONSENT, 1)
            .text("FILERNAME_03", &P::FILERNAME_03, 30)
            .byte("CONTACTDEFAULT", &P::CONTACTDEFAULT)
            .text("CONTACTNAME", &P::CONTACTNAME, 22)
            .number("CONTACTPHONE", &P::CONTACTPHONE, 11)
            .byte("CERTIFYDATE", &P::CERTIFYDATE)
            .byte("CERTIFYDEFAULT", &P::CERTIFYDEFAULT)
            .text("CERTIFYTITLE", &P::CERTIFYTITLE, 22)
            .longInt("PDL_SLIPPROV", &P::PDL_SLIPPROV)
            .longInt("PDL_SLIPCOUNTRY", &P::PDL_SLIPCOUNTRY)
            .longInt("PDL_SUMCOUNTRY", &P::PDL_SUMCOUNTRY)
            .longInt("PDL_SUMPROV", &P::PDL_SUMPROV)
            .longInt("PDL_CURRENCY", &P::PDL_CURRENCY);
        // Names and user ids may repeat between payers. AUTOINC as the last part gives such payers
        // a fixed order: two with the same SUMNAME, numbered 3 and 8, are read as 3 and then 8.
        d.key(P::KeyAutoInc, "KeyAutoInc", {"AUTOINC"}, Primary | Unique | Optional | AutoNumber)
            .key(P::KeySumName, "KeySumName", {"SUMNAME", "AUTOINC"}, Duplicates | Optional)
            .key(P::KeyUser, "KeyUser", {"USER_ID", "AUTOINC"}, Duplicates);
        return d;
    }();
    return l;
}

} // namespace qb
