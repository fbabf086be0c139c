#pragma once

#include "records/imports/CsvImport.h"

namespace qb {

// "TallowayCorp.csv": one corporation a line, with its business number; the amounts in the
// order interest, capital gains, other income, annuities (boxes 13, 18, 14, 19).
class TallowayCorpImport : public CsvImport {
public:
    struct Record {
        QString NAME_01, NAME_02, SIN_1, ADDR_01, ADDR_02, CITY, PROV, PCODE, CDNINTEREST, CAPGAINS,
            CDNOTHERINC, ANNUITIES;
        static const Layout<Record>& layout();
    };

    QString fileName() const override { return QStringLiteral("TallowayCorp.csv"); }
    bool map(FlatReader& in, const Payer& payer, Recipient& r, ImportFixups& fixups,
             QStringList& notes, QString& why) const override;
};

} // namespace qb
