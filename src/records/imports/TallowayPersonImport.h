#pragma once

#include "records/imports/CsvImport.h"

namespace qb {

// "TallowayPerson.csv": one or two persons a line; the amounts in the order interest, capital
// gains, other income, annuities (boxes 13, 18, 14, 19).
class TallowayPersonImport : public CsvImport {
public:
    struct Record {
        QString SURNAME_1, GIVEN_1, INITIAL_1, SIN_1, SURNAME_2, GIVEN_2, INITIAL_2, SIN_2, ADDR_01,
            ADDR_02, CITY, PROV, PCODE, CDNINTEREST, CAPGAINS, CDNOTHERINC, ANNUITIES;
        static const Layout<Record>& layout();
    };

    QString fileName() const override { return QStringLiteral("TallowayPerson.csv"); }
    bool map(FlatReader& in, const Payer& payer, Recipient& r, ImportFixups& fixups,
             QStringList& notes, QString& why) const override;
};

} // namespace qb
