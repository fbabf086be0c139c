/*
 * Converts the texts of a record into recipient values for the format classes. Amounts are strict,
 * and a bad one makes the caller reject its line; identification numbers are lenient, where -1
 * lets the line go on and leaves the refusal to ImportRecipients::fixUp().
 */
#include "records/imports/ImportValues.h"

#include "platform/NumberText.h"
#include "platform/Text.h"

namespace qb {

namespace {
constexpr std::int64_t kLargestSin = 999999999;
}

QString ImportValues::text(const QString& s, int width)
{
    return rightTrimmed(s).left(width);
}

bool ImportValues::amount(const QString& s, Money Recipient::*field, Recipient& r, QString& why)
{
    // The layout finds the field's index from the member pointer, which serves both to store the
    // value and to name the field in the error.
    const Layout<Recipient>& l = Recipient::layout();
    const int i = l.fieldOf(field);
    NumberError error = NumberError::None;
    if (l.set(r, i, FieldValue(s), &error))
        return true;
    why = QStringLiteral("%1: \"%2\" %3")
              .arg(QString::fromStdString(l.info().fields[i].name), s.trimmed(),
                   numberErrorText(error));
    return false;
}

void ImportValues::cityLine(Recipient& r, const QString& city, const QString& prov,
                            const QString& pcode)
{
    r.CITY = text(city, 26);
    r.PROV = text(prov.left(2), 2).toUpper(); // cut before trimming: "Q X" is "Q"
    r.PCODE = text(pcode, 10).toUpper();
}

bool ImportValues::csvAmounts(const QString& interest, const QString& capGains,
                              const QString& otherIncome, const QString& annuities, Recipient& r,
                              QString& why)
{
    // Stops at the first bad amount, so `why` names that one. Amounts before it are already in
    // `r`, which the caller must then discard.
    return amount(interest, &Recipient::CDNINTEREST, r, why) &&
           amount(capGains, &Recipient::CAPGAINS, r, why) &&
           amount(otherIncome, &Recipient::CDNOTHERINC, r, why) &&
           amount(annuities, &Recipient::ANNUITIES, r, why);
}

ImportId ImportValues::plainId(const QString& s)
{
    // Reading up to 18 digits lets a number too wide for a SIN parse and then fail the range test:
    // "1234567890" gives -1.
    const ParsedNumber p = parseNumber(s, NumberFormat::ofDigits(18));
    const bool sin = p.ok() && p.value >= 0 && p.value <= kLargestSin;
    return ImportId{sin ? p.value : -1, s.trimmed()};
}

std::int64_t ImportValues::digitsOf(QStringView s)
{
    std::int64_t n = 0;
    int digits = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            continue;
        // Leading zeros count as digits too. Leaving at the tenth digit keeps the result within
        // 999999999.
        if (++digits > 9)
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace qb
