#pragma once

#include "records/imports/FixedColumnImport.h"

namespace qb {

// "Morvane.prn": one person a line, royalties in box 17, the SIN in three groups of three.
class MorvaneImport : public FixedColumnImport {
public:
    struct Record {
        QString SURNAME_1, GIVEN_1, ADDR_01, ADDR_02, CITY, PROV, PCODE, UNKNOWN, CDNROYALTY, SIN_1;
        static const Layout<Record>& layout();
    };

    QString fileName() const override { return QStringLiteral("Morvane.prn"); }
    bool map(FlatReader& in, const Payer& payer, Recipient& r, ImportFixups& fixups,
             QStringList& notes, QString& why) const override;
};

} // namespace qb
