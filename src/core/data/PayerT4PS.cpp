/*
 * Maps the T4PS program's payer record to its columns and keys. It has slip name and address
 * fields as the other payer layouts do, but no separate summary address, and adds plan and trustee
 * names. The finished description is shared by all callers and does not change.
 */
#include "core/data/PayerT4PS.h"

namespace qb {

const Layout<PayerT4PS>& PayerT4PS::layout()
{
    // The first call runs the lambda; later calls return the stored result without rebuilding it.
    static const Layout<PayerT4PS> l = [] {
        Layout<PayerT4PS> d("PayerT4PS", QStringLiteral("PSP"), 2008);
        using P = PayerT4PS;
        // NUMBERONFILE and NUMBERSLIPST4PS are short integers, as in last year's payer layout, so
        // neither can exceed 32,767.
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
            .text("YEAR", &P::YEAR, 4)
            .shortInt("NUMBERONFILE", &P::NUMBERONFILE)
            .shortInt("NUMBERSLIPST4PS", &P::NUMBERSLIPST4PS)
            .text("MEMO", &P::MEMO, 255)
            .text("SLIPNAMET4PS", &P::SLIPNAMET4PS, 30)
            .text("PLANNAME", &P::PLANNAME, 46)
            .text("TRUSTEE_01", &P::TRUSTEE_01, 46)
            .text("TRUSTEE_02", &P::TRUSTEE_02, 46)
            .text("TRUSTEE_03", &P::TRUSTEE_03, 46)
            .byte("LANGUAGEISFRENCH", &P::LANGUAGEISFRENCH)
            .text("FILINGMETHOD", &P::FILINGMETHOD, 1)
            .text("SUMMARYTYPE", &P::SUMMARYTYPE, 1)
            .text("T1013_CONSENT", &P::T1013_CONSENT, 1)
            .text("FILERNAME_03", &P::FILERNAME_03, 30)
            .byte("CONTACTDEFAULT", &P::CONTACTDEFAULT)
            .text("CONTACTNAME", &P::CONTACTNAME, 22)
            .number("CONTACTPHONE", &P::CONTACTPHONE, 11)
            .number("CONTACTPHONEEXTN", &P::CONTACTPHONEEXTN, 5)
            .byte("CERTIFYDATE", &P::CERTIFYDATE)
            .byte("CERTIFYDEFAULT", &P::CERTIFYDEFAULT)
            .text("CERTIFYTITLE", &P::CERTIFYTITLE, 22)
            .longInt("PDL_SLIPPROV", &P::PDL_SLIPPROV)
            .longInt("PDL_SLIPCOUNTRY", &P::PDL_SLIPCOUNTRY);
        // KeySumName sorts on SLIPNAMET4PS because this record has no SUMNAME column, so code
        // moved from the other payer types must not expect the same column behind that key.
        // AUTOINC again separates payers with equal names or user ids.
        d.key(P::KeyAutoInc, "KeyAutoInc", {"AUTOINC"}, Primary | Unique | AutoNumber)
            .key(P::KeySumName, "KeySumName", {"SLIPNAMET4PS", "AUTOINC"}, Duplicates)
            .key(P::KeyUser, "KeyUser", {"USER_ID", "AUTOINC"}, Duplicates);
        return d;
    }();
    return l;
}

} // namespace qb
