/*
 * Gives the store its description of the recipient table. A single function pairs the struct's
 * members with column names, then declares four keys that refer to those columns by name. The
 * result is built once, on first use, and shared by reference, so callers see one unchanging
 * layout.
 */
#include "core/data/Recipient.h"

namespace qb {

// Three keys lead with PAYERAUTOINC, so one payer's recipients are contiguous in them; KeyAutoInc
// finds a recipient without knowing its payer. KeyName and KeyUser end in AUTOINC because names
// and user ids may repeat: two recipients named ROY under payer 7, numbered 12 and 15, give the
// distinct entries (7, ROY, 12) and (7, ROY, 15).
const Layout<Recipient>& Recipient::layout()
{
    // Initialisation of a local static is thread-safe, so first calls from two threads still build
    // one layout.
    static const Layout<Recipient> l = [] {
        Layout<Recipient> d("Recipient", QStringLiteral("EMP"));
        using E = Recipient;
        // The strings are what the key lists below use, so renaming a column means changing it in
        // both places. CDNINTEREST is declared with 13, two more than the other amounts.
        d.longInt("PAYERAUTOINC", &E::PAYERAUTOINC)
            .longInt("AUTOINC", &E::AUTOINC)
            .text("USER_ID", &E::USER_ID, 6)
            .text("NAME_01", &E::NAME_01, 45)
            .text("NAME_02", &E::NAME_02, 45)
            .text("ADDR_01", &E::ADDR_01, 30)
            .text("ADDR_02", &E::ADDR_02, 30)
            .text("CITY", &E::CITY, 26)
            .text("PROV", &E::PROV, 2)
            .text("PCODE", &E::PCODE, 10)
            .text("COUNTRY_CODE", &E::COUNTRY_CODE, 4)
            .longInt("SIN_1", &E::SIN_1)
            .text("SURNAME_1", &E::SURNAME_1, 30)
            .text("GIVEN_1", &E::GIVEN_1, 20)
            .text("INITIAL_1", &E::INITIAL_1, 1)
            .longInt("SIN_2", &E::SIN_2)
            .text("SURNAME_2", &E::SURNAME_2, 30)
            .text("GIVEN_2", &E::GIVEN_2, 20)
            .text("INITIAL_2", &E::INITIAL_2, 1)
            .byte("PRINT_T5", &E::PRINT_T5)
            .byte("PRINT_R3", &E::PRINT_R3)
            .text("RCPTTYPE", &E::RCPTTYPE, 1)
            .text("DATATYPE", &E::DATATYPE, 1)
            .text("NOTE", &E::NOTE, 33)
            .text("BANKTRANSIT", &E::BANKTRANSIT, 8)
            .text("BANKACCOUNT", &E::BANKACCOUNT, 12)
            .byte("LANGUAGEISFRENCH", &E::LANGUAGEISFRENCH)
            .text("QUEOTHERID", &E::QUEOTHERID, 13)
            .money("DVDACTUAL_10", &E::DVDACTUAL_10, 11)
            .money("DVDTAXABLE_11", &E::DVDTAXABLE_11, 11)
            .money("FEDDVDTAXCR_12", &E::FEDDVDTAXCR_12, 11)
            .money("DVDACTUAL_24", &E::DVDACTUAL_24, 11)
            .money("DVDTAXABLE_25", &E::DVDTAXABLE_25, 11)
            .money("FEDDVDTAXCR_26", &E::FEDDVDTAXCR_26, 11)
            .money("CDNINTEREST", &E::CDNINTEREST, 13)
            .money("CDNOTHERINC", &E::CDNOTHERINC, 11)
            .money("FOREIGNGROSS", &E::FOREIGNGROSS, 11)
            .money("FOREIGNTAX", &E::FOREIGNTAX, 11)
            .money("CDNROYALTY", &E::CDNROYALTY, 11)
            .money("CAPGAINS", &E::CAPGAINS, 11)
            .money("ANNUITIES", &E::ANNUITIES, 11)
            .money("DVDTAXABLEQUE", &E::DVDTAXABLEQUE, 11)
            .money("QUEDVDTAXCR", &E::QUEDVDTAXCR, 11)
            .ulongInt("SERIAL_R3_LASER", &E::SERIAL_R3_LASER)
            .ulongInt("SERIAL_R3_MFILE", &E::SERIAL_R3_MFILE)
            .ulongInt("SERIAL_R3_MFILE_PRIOR", &E::SERIAL_R3_MFILE_PRIOR)
            .longInt("PDL_PROV", &E::PDL_PROV)
            .longInt("PDL_COUNTRY", &E::PDL_COUNTRY);
        // The browse pages in name order: read from the index alone, a page costs the same in a
        // file of a million recipients as in one of a thousand.
        d.key(E::KeyName, "KeyName", {"PAYERAUTOINC", "NAME_01", "AUTOINC"}, Unique | Covering)
            .key(E::KeyUser, "KeyUser", {"PAYERAUTOINC", "USER_ID", "AUTOINC"}, Unique)
            .key(E::KeyAutoInc, "KeyAutoInc", {"AUTOINC"}, Primary | Unique | AutoNumber)
            .key(E::KeyPayer, "KeyPayer", {"PAYERAUTOINC", "AUTOINC"}, Duplicates);
        return d;
    }();
    return l;
}

} // namespace qb
