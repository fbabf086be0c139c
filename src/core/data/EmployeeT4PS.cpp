/*
 * Maps the fields of one T4PS employee record to named columns and declares four keys over them.
 * The column list comes first because the keys refer to columns by name. The description is built
 * on the first call and shared by later callers as a constant.
 */
#include "core/data/EmployeeT4PS.h"

namespace qb {

const Layout<EmployeeT4PS>& EmployeeT4PS::layout()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together, and lasts until the program ends, so the returned reference stays valid.
    static const Layout<EmployeeT4PS> l = [] {
        Layout<EmployeeT4PS> d("EmployeeT4PS", QStringLiteral("PSE"), 2008);
        using E = EmployeeT4PS;
        // The call chosen must suit the member's type: longInt pairs with 32-bit integers, byte
        // with the 8-bit flags and money with Money.
        d.longInt("PAYERAUTOINC", &E::PAYERAUTOINC)
            .longInt("AUTOINC", &E::AUTOINC)
            .text("USER_ID", &E::USER_ID, 6)
            .text("SURNAME_1", &E::SURNAME_1, 20)
            .text("GIVEN_1", &E::GIVEN_1, 14)
            .text("INITIAL_1", &E::INITIAL_1, 1)
            .text("NAME_01", &E::NAME_01, 30)
            .text("NAME_02", &E::NAME_02, 30)
            .text("ADDR_01", &E::ADDR_01, 30)
            .text("ADDR_02", &E::ADDR_02, 30)
            .text("CITY", &E::CITY, 26)
            .text("PROV", &E::PROV, 2)
            .text("PCODE", &E::PCODE, 10)
            .text("COUNTRY_CODE", &E::COUNTRY_CODE, 4)
            .longInt("SIN_1", &E::SIN_1)
            .byte("PRINT_T4PS", &E::PRINT_T4PS)
            .byte("PRINT_R25", &E::PRINT_R25)
            .byte("LANGUAGEISFRENCH", &E::LANGUAGEISFRENCH)
            .money("DVDACTUAL_24", &E::DVDACTUAL_24, 9)
            .money("DVDTAXABLE_25", &E::DVDTAXABLE_25, 9)
            .money("FEDDVDTAXCR_26", &E::FEDDVDTAXCR_26, 9)
            .money("DVDACTUAL_30", &E::DVDACTUAL_30, 9)
            .money("DVDTAXABLE_31", &E::DVDTAXABLE_31, 9)
            .money("FEDDVDTAXCR_32", &E::FEDDVDTAXCR_32, 9)
            .money("CAPGAINS", &E::CAPGAINS, 9)
            .money("OTHERINC", &E::OTHERINC, 9)
            .money("FORFEITED", &E::FORFEITED, 9)
            .money("FGN_NONBUS", &E::FGN_NONBUS, 9)
            .money("FGN_CAPGAIN", &E::FGN_CAPGAIN, 9)
            .money("FGN_TAXPAID", &E::FGN_TAXPAID, 9)
            .text("TYPE_CODE", &E::TYPE_CODE, 1)
            .text("REPORT_CODE", &E::REPORT_CODE, 1)
            .text("QUEIDENTITY", &E::QUEIDENTITY, 15)
            .money("QUENOTEAMT", &E::QUENOTEAMT, 7)
            .longInt("PDL_PROV", &E::PDL_PROV)
            .longInt("PDL_COUNTRY", &E::PDL_COUNTRY);
        // Three of the keys lead with PAYERAUTOINC, so one payer's employees sort together.
        // AUTOINC closes KeyName and KeyUser to keep them unique: two employees of payer 7 with
        // the same name, numbered 12 and 15, still have different keys.
        d.key(E::KeyName, "KeyName", {"PAYERAUTOINC", "NAME_01", "AUTOINC"}, Unique)
            .key(E::KeyUser, "KeyUser", {"PAYERAUTOINC", "USER_ID", "AUTOINC"}, Unique)
            .key(E::KeyAutoInc, "KeyAutoInc", {"AUTOINC"}, Primary | Unique | AutoNumber)
            .key(E::KeyPayer, "KeyPayer", {"PAYERAUTOINC", "AUTOINC"}, Duplicates);
        return d;
    }();
    return l;
}

} // namespace qb
