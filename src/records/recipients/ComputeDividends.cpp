#include "records/recipients/ComputeDividends.h"

#include "records/recipients/RecipientType.h"

#include <cstdlib>
#include <stdexcept>

namespace qb {

namespace {

// The rates of one tax year; the credit rates are percentages.
struct DividendRates {
    int year; // 0: any year not listed
    Rate grossUp10;
    Rate credit11;
    Rate grossUp24;
    Rate credit25;
    Rate quebecOn24;
    Rate quebecOn10;
};

constexpr DividendRates kRates[] = {
    {2010, {125, 2}, {133333, 4}, {144, 2}, {179722, 4}, {17136, 3}, {10000, 3}},
    {2011, {125, 2}, {133333, 4}, {141, 2}, {164326, 4}, {17255, 3}, {10000, 3}},
    {2012, {125, 2}, {133333, 4}, {138, 2}, {150217, 4}, {17255, 3}, {10000, 3}},
    {0, {125, 2}, {133333, 4}, {145, 2}, {189655, 4}, {17255, 3}, {10000, 3}},
};

const DividendRates& ratesOf(const QString& payerYear)
{
    const int year = payerYear.trimmed().toInt();
    for (const DividendRates& rates : kRates)
        if (rates.year == year)
            return rates;
    return kRates[std::size(kRates) - 1];
}

Exact percent(Money amount, const Rate& rate)
{
    return (amount * rate).dividedByPowerOfTen(2);
}

// A taxable amount, the one kind of result that can outgrow its field.
struct TaxableBox {
    const char* field;
    const char16_t* english;
    const char16_t* french;
};

constexpr TaxableBox kBox11{"DVDTAXABLE_11", u"Box 11, the taxable amount,",
                            u"La case 11, le montant imposable,"};
constexpr TaxableBox kBox25{"DVDTAXABLE_25", u"Box 25, the taxable amount,",
                            u"La case 25, le montant imposable,"};
constexpr TaxableBox kBoxB{"DVDTAXABLEQUE", u"Box B, the Quebec taxable amount,",
                           u"La case B, le montant imposable du Québec,"};

const FieldInfo& fieldOf(const TaxableBox& box)
{
    const TableInfo& info = Recipient::layout().info();
    return info.fields[static_cast<std::size_t>(info.fieldIndex(box.field))];
}

// The value rounded to the cent; nullopt when the box's field cannot hold it.
std::optional<Money> fitted(const Exact& value, const TaxableBox& box)
{
    Money m;
    try {
        m = value.toMoney();
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    if (!m.fitsDigits(fieldOf(box).width))
        return std::nullopt;
    return m;
}

FieldProblem tooLarge(const TaxableBox& box, const char* actual, Language language)
{
    const bool french = language == Language::French;
    const Money largest = Money::fromCents(fieldOf(box).maximum());
    FieldProblem p;
    p.field = QString::fromLatin1(box.field);
    p.focus = QStringLiteral("EMP_") + QString::fromLatin1(actual);
    p.red = QStringList{p.focus};
    p.message = ownMessage(
        language, u"ERROR requiring correction", u"%1 would exceed %2.|Correct the actual amount.",
        u"ERREUR - Correction requise", u"%1 dépasserait %2.|Corrigez le montant réel.",
        MessageIcon::Exclamation);
    p.message.text = p.message.text.arg(QString::fromUtf16(french ? box.french : box.english),
                                        french ? largest.toGroupedString(u' ', u',')
                                               : largest.toGroupedString());
    return p;
}

} // namespace

std::optional<FieldProblem> computeDividends(Recipient& r, const QString& payerYear,
                                             Language language)
{
    if (recipientType(r) == 3) {
        r.DVDTAXABLE_11 = r.FEDDVDTAXCR_12 = r.DVDTAXABLE_25 = r.FEDDVDTAXCR_26 = Money();
        r.DVDTAXABLEQUE = r.QUEDVDTAXCR = Money();
        return std::nullopt;
    }
    const DividendRates& rates = ratesOf(payerYear);
    // Each step reads what the earlier ones stored; the record changes only when all fit.
    const auto box11 = fitted(r.DVDACTUAL_10 * rates.grossUp10, kBox11);
    if (!box11)
        return tooLarge(kBox11, "DVDACTUAL_10", language);
    const auto box25 = fitted(r.DVDACTUAL_24 * rates.grossUp24, kBox25);
    if (!box25)
        return tooLarge(kBox25, "DVDACTUAL_24", language);
    const auto boxB = fitted(box11->exact() + box25->exact(), kBoxB);
    if (!boxB) {
        // The actual amount of the larger part is the one to correct.
        const bool from10 = std::abs(box11->cents()) > std::abs(box25->cents());
        return tooLarge(kBoxB, from10 ? "DVDACTUAL_10" : "DVDACTUAL_24", language);
    }
    // The credits are fractions of amounts that fit, so they fit too.
    r.DVDTAXABLE_11 = *box11;
    r.FEDDVDTAXCR_12 = percent(*box11, rates.credit11).toMoney();
    r.DVDTAXABLE_25 = *box25;
    r.FEDDVDTAXCR_26 = percent(*box25, rates.credit25).toMoney();
    r.DVDTAXABLEQUE = *boxB;
    r.QUEDVDTAXCR = percent(r.DVDACTUAL_24, rates.quebecOn24).toMoney();
    // The product on box 10 is added unrounded to the stored credit on box 24; the sum is rounded.
    r.QUEDVDTAXCR = (percent(r.DVDACTUAL_10, rates.quebecOn10) + r.QUEDVDTAXCR.exact()).toMoney();
    return std::nullopt;
}

} // namespace qb
