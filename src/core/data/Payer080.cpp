/*
 * Maps last year's payer record to its columns, separately from this year's layout because the two
 * records differ in both fields and integer widths. A transfer therefore has to convert between
 * the two structs member by member rather than treat one as the other. The description is built on
 * the first call and shared from then on.
 */
#include "core/data/Payer080.h"

namespace qb {

const Layout<Payer080>& Payer080::layout()
{
    // Built once under the language's guarantee for local statics, so callers may keep the
    // reference.
    static const Layout<Payer080> l = [] {
        // The layout name is Payer, the same as for this year's record; the prefix P80 differs
        // from PYR and tells the two apart.
        Layout<Payer080> d("Payer", QStringLiteral("P80"), 2008);
        using P = Payer080;
        // The three slip counters are 16-bit here and hold at most 32,767, so copying them into
        // this year's 32-bit counters cannot overflow, while the reverse could. BUSNUMPD7A,
        // BUSNUMT2, T5_FILERNUMBER, SUMMARYTYPE, QUEMAGMEDIAINTENTIONS and QUESUMMARYTYPE have no
        // column of the same name in this year's layout, so a copy by matching names would leave
        // them behind.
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
            .shortInt("NUMBERONFILE", &P::NUMBERONFILE)
            .shortInt("NUMBERSLIPST5", &P::NUMBERSLIPST5)
            .shortInt("NUMBERSLIPSR3", &P::NUMBERSLIPSR3)
            .text("MEMO", &P::MEMO, 255)
            .number("BUSNUMPD7A", &P::BUSNUMPD7A, 13)
            .number("BUSNUMT2", &P::BUSNUMT2, 13)
            .text("T5_FILERNUMBER", &P::T5_FILERNUMBER, 9)
            .money("UNCLAIMEDAMOUNTS", &P::UNCLAIMEDAMOUNTS, 11)
            .money("UNCLAIMEDTAX", &P::UNCLAIMEDTAX, 11)
            .byte("FILEDLASTYEAR", &P::FILEDLASTYEAR)
            .byte("LANGUAGEISFRENCH", &P::LANGUAGEISFRENCH)
            .text("FILINGMETHOD", &P::FILINGMETHOD, 1)
            .text("SUMMARYTYPE", &P::SUMMARYTYPE, 1)
            .number("QUEENTERPRISENUM", &P::QUEENTERPRISENUM, 11)
            .number("QUEIDENTIFIER", &P::QUEIDENTIFIER, 15)
            .text("QUEBRANCHNUMBER", &P::QUEBRANCHNUMBER, 10)
            .money("QUEUNCLAIMEDTAX", &P::QUEUNCLAIMEDTAX, 11)
            .money("QUENOTFILED", &P::QUENOTFILED, 11)
            .text("QUEMAGMEDIAINTENTIONS", &P::QUEMAGMEDIAINTENTIONS, 1)
            .text("QUEFILINGMETHOD", &P::QUEFILINGMETHOD, 1)
            .text("QUESUMMARYTYPE", &P::QUESUMMARYTYPE, 1)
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
        // The keys cover the same columns as this year's payer keys, but none is marked Optional
        // here, whereas KeyAutoInc and KeySumName are in the Payer layout.
        d.key(P::KeyAutoInc, "KeyAutoInc", {"AUTOINC"}, Primary | Unique | AutoNumber)
            .key(P::KeySumName, "KeySumName", {"SUMNAME", "AUTOINC"}, Duplicates)
            .key(P::KeyUser, "KeyUser", {"USER_ID", "AUTOINC"}, Duplicates);
        return d;
    }();
    return l;
}

} // namespace qb
