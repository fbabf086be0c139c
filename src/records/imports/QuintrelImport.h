#pragma once

#include "records/imports/FixedColumnImport.h"

namespace qb {

// "Quintrel.prn": recipients of every type, names written "SURNAME, GIVEN", interest in box 13
// or, for a payer in another currency, foreign income in box 15.
class QuintrelImport : public FixedColumnImport {
public:
    struct Record {
        QString USER_ID, SIN, RCPTTYPE, NAME_01, NAME_02, ADDR_01, ADDR_02, CITY, PROV, PCODE,
            CDNINTEREST, FOREIGNGROSS;
        static const Layout<Record>& layout();
    };

    QString fileName() const override { return QStringLiteral("Quintrel.prn"); }
    bool map(FlatReader& in, const Payer& payer, Recipient& r, ImportFixups& fixups,
             QStringList& notes, QString& why) const override;

    // "SMITH, JOHN": the surname before the comma and the given name after it.
    static void splitName(const QString& name, QString& surname, QString& given);
};

} // namespace qb
