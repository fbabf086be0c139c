#pragma once

#include "records/imports/FixedColumnImport.h"

namespace qb {

// "ZedraInput.prn": one person a line, foreign income in box 15, no identification number.
class ZedraImport : public FixedColumnImport {
public:
    struct Record {
        QString SURNAME_1, GIVEN_1, ADDR_01, CITY, PROV, PCODE, FOREIGNGROSS;
        static const Layout<Record>& layout();
    };

    QString fileName() const override { return QStringLiteral("ZedraInput.prn"); }
    bool map(FlatReader& in, const Payer& payer, Recipient& r, ImportFixups& fixups,
             QStringList& notes, QString& why) const override;
};

} // namespace qb
