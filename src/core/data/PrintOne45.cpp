/*
 * Describes the print row to the store: the first call builds one layout of columns and keys, and
 * later calls return that same object.
 */
#include "core/data/PrintOne45.h"

namespace qb {

const Layout<PrintOne45>& PrintOne45::layout()
{
    static const Layout<PrintOne45> l = [] {
        Layout<PrintOne45> d("PrintOne45", QStringLiteral("ONE"));
        using O = PrintOne45;
        d.longInt("AUTOINC", &O::AUTOINC)
            .longInt("USER", &O::USER)
            .shortInt("TAGNUMBER", &O::TAGNUMBER)
            .longInt("PAYERAUTOINC", &O::PAYERAUTOINC)
            .text("NAME", &O::NAME, 45)
            .longInt("RCPTAUTOINC", &O::RCPTAUTOINC);
        // With USER and TAGNUMBER leading, KeyPrintSeq keeps one operator's rows for one job
        // together, sorted by payer, then name.
        d.key(O::KeyAutoInc, "KeyAutoInc", {"AUTOINC"}, Primary | Unique | Optional | AutoNumber)
            .key(O::KeyPrintSeq, "KeyPrintSeq",
                 {"USER", "TAGNUMBER", "PAYERAUTOINC", "NAME", "RCPTAUTOINC"},
                 Duplicates | Optional);
        return d;
    }();
    return l;
}

} // namespace qb
