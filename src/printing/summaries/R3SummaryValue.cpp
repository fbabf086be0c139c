/*
 * Gathers what one RL-3 summary prints, so that the form code needs no payer or recipient records.
 * Recipients are added one by one to an R3SummaryTotals; R3SummaryValue::of then joins the totals
 * with the payer, the contact and the transmitter. The totals must be complete by then, because
 * the investment income is worked out from them there.
 */
#include "printing/summaries/R3SummaryValue.h"

#include "platform/Text.h"
#include "printing/labels/LabelLines.h"

namespace qb {

const char* R3SummaryTotals::boxName(Box box)
{
    // In the order of the Box enum: a box added or moved there needs the same change here.
    // BoxCount itself is not a valid argument.
    static constexpr const char* names[BoxCount] = {
        "TOTDVDACTUAL_24", "TOTDVDACTUAL_10", "TOTDVDTAXABLE",   "TOTQUEDVDTAXCR",
        "TOTCDNINTEREST",  "TOTCDNOTHERINC",  "TOTFOREIGNGROSS", "TOTFOREIGNTAX",
        "TOTCDNROYALTY",   "TOTCAPGAINS",     "TOTANNUITIES"};
    return names[box];
}

void R3SummaryTotals::add(const Recipient& r)
{
    if (!r.PRINT_T5 || !r.PRINT_R3)
        return;
    // For type "3", dividends of 100.00 and 50.00 put 150.00 into other income, and the
    // recipient's own CDNOTHERINC is added to it below. boxesAJ comes out the same either way,
    // since it sums all three boxes.
    if (r.RCPTTYPE == u"3") {
        amounts[CDNOTHERINC] += r.DVDACTUAL_24 + r.DVDACTUAL_10;
    } else {
        amounts[DVDACTUAL_24] += r.DVDACTUAL_24;
        amounts[DVDACTUAL_10] += r.DVDACTUAL_10;
    }
    amounts[DVDTAXABLE] += r.DVDTAXABLEQUE;
    amounts[QUEDVDTAXCR] += r.QUEDVDTAXCR;
    amounts[CDNINTEREST] += r.CDNINTEREST;
    amounts[CDNOTHERINC] += r.CDNOTHERINC;
    amounts[FOREIGNGROSS] += r.FOREIGNGROSS;
    amounts[FOREIGNTAX] += r.FOREIGNTAX;
    amounts[CDNROYALTY] += r.CDNROYALTY;
    amounts[CAPGAINS] += r.CAPGAINS;
    amounts[ANNUITIES] += r.ANNUITIES;
    // Reached only by recipients that passed the test at the top, so the count matches the
    // amounts.
    ++slips;
}

Money R3SummaryTotals::boxesAJ() const
{
    Money sum;
    // Taxable dividends, the dividend tax credit and the two foreign amounts stay out of the sum.
    for (Box b :
         {DVDACTUAL_24, DVDACTUAL_10, CDNINTEREST, CDNOTHERINC, CDNROYALTY, CAPGAINS, ANNUITIES})
        sum += amounts[b];
    return sum;
}

TwoLines TwoLines::of(const QString& line1, const QString& line2)
{
    // "Smith" with a blank second line gives an empty `first` and "Smith" as `second`.
    if (isBlank(line2))
        return {QString(), line1, false};
    return {line1, line2, true};
}

QString R3SummaryValue::summaryTypeOf(const Payer& p)
{
    // Data type "1" gives "0", or "1" for an additional summary; a type other than "1" and "2"
    // gives the blank.
    if (p.QUEDATATYPE == u"1")
        return p.QUEADDITIONALSUMMARY == 1 ? QStringLiteral("1") : QStringLiteral("0");
    if (p.QUEDATATYPE == u"2")
        return QStringLiteral("2");
    return QStringLiteral(" ");
}

R3SummaryValue R3SummaryValue::of(const Payer& p, const R3SummaryTotals& totals,
                                  const SummaryContact& contact, const Transmitter& t,
                                  const QString& today)
{
    R3SummaryValue v;
    v.payer = p.AUTOINC;
    v.YEAR = p.YEAR;
    v.summaryType = summaryTypeOf(p);
    v.QUEENTERPRISENUM = p.QUEENTERPRISENUM;
    v.QUEIDENTIFIER = p.QUEIDENTIFIER;
    v.QUEBRANCHNUMBER = p.QUEBRANCHNUMBER;
    v.payerName = TwoLines::of(p.SLIPNAME_01, p.SLIPNAME_02);
    v.payerAddress = TwoLines::of(p.SLIPADDR_01, p.SLIPADDR_02);
    v.payerCityProv = cityProvinceLine(p.SLIPCITY, p.SLIPPROV);
    v.SLIPPCODE = p.SLIPPCODE;
    v.totals = totals;
    v.QUENOTFILED = p.QUENOTFILED;
    v.UNCLAIMEDAMOUNTS = p.UNCLAIMEDAMOUNTS;
    v.QUEUNCLAIMEDTAX = p.QUEUNCLAIMEDTAX;
    v.investmentIncome = totals.boxesAJ() + p.QUENOTFILED;
    v.contact = contact;
    if (p.CERTIFYDATE)
        v.reportDate = today;
    v.french = p.LANGUAGEISFRENCH != 0;
    // Methods "3" and "4" count as Internet; an empty or non-numeric method converts to 0 and does
    // not.
    v.internet = p.QUEFILINGMETHOD.trimmed().toInt() > 2;
    v.transmitter = t;
    v.transName = TwoLines::of(t.NAME01, t.NAME02);
    v.transAddress = TwoLines::of(t.ADDR01, t.ADDR02);
    v.transCityProv = cityProvinceLine(t.CITY, t.PROV);
    return v;
}

} // namespace qb
