#pragma once

#include "core/data/Recipient.h"
#include "records/imports/ImportFormat.h"

#include <QString>

#include <cstdint>

namespace qb {

// Reading the texts of an import record into a recipient's fields.
class ImportValues {
public:
    // Without trailing blanks, at most `width` characters.
    static QString text(const QString& s, int width);
    // An amount read strictly; false with `why` when it is not a number or does not fit.
    static bool amount(const QString& s, Money Recipient::*field, Recipient& r, QString& why);
    // An identification number written as plain digits. Anything else (separators, letters, a
    // number too wide for a SIN) is -1: a number to refuse, not a line to reject.
    static ImportId plainId(const QString& s);
    // The city line of every format: city, province and postal code (the last two upper case).
    static void cityLine(Recipient& r, const QString& city, const QString& prov,
                         const QString& pcode);
    // The comma-separated files' amounts, in their order: interest, capital gains, other
    // income, annuities (boxes 13, 18, 14, 19).
    static bool csvAmounts(const QString& interest, const QString& capGains,
                           const QString& otherIncome, const QString& annuities, Recipient& r,
                           QString& why);
    // The digits of `s` joined from left to right; 0 without any, -1 when more than nine.
    static std::int64_t digitsOf(QStringView s);
};

} // namespace qb
