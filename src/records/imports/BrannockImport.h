/*
 * Describes one firm's line layout and its mapping; opening and blank-line tests come from the
 * fixed-column base.
 */
#pragma once

#include "records/imports/FixedColumnImport.h"

namespace qb {

// "Brannock.prn": one person a line, interest in box 13.
class BrannockImport : public FixedColumnImport {
public:
    // The fields are kept as text, amounts and numbers included, so that map() can refuse a bad
    // one with a reason.
    struct Record {
        QString USER_ID, SURNAME_1, GIVEN_1, ADDR_01, CITY, PROV, PCODE, PHONE, SIN_1, CDNINTEREST;
        static const Layout<Record>& layout();
    };

    QString fileName() const override { return QStringLiteral("Brannock.prn"); }
    bool map(FlatReader& in, const Payer& payer, Recipient& r, ImportFixups& fixups,
             QStringList& notes, QString& why) const override;
};

} // namespace qb
