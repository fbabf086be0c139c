/*
 * Gathers what a T5 Summary shows. add() sums a payer's recipients box by box, and of() joins
 * those totals with the payer's fields, the contact and the date into one value for the form.
 * testPage() fills the same value with its widest contents, so alignment uses the same drawing
 * path as a real summary.
 */
#include "printing/summaries/T5SummaryValue.h"

namespace qb {

// `box` must be below BoxCount, which is a size and has no name.
const char* T5SummaryTotals::boxName(Box box)
{
    static constexpr const char* names[BoxCount] = {
        "TOTDVDACTUAL_10",  "TOTDVDTAXABLE_11", "TOTFEDDVDTAXCR_12", "TOTCDNINTEREST",
        "TOTCDNOTHERINC",   "TOTFOREIGNGROSS",  "TOTFOREIGNTAX",     "TOTCDNROYALTY",
        "TOTCAPGAINS",      "TOTANNUITIES",     "TOTDVDACTUAL_24",   "TOTDVDTAXABLE_25",
        "TOTFEDDVDTAXCR_26"};
    return names[box];
}

void T5SummaryTotals::add(const Recipient& r)
{
    // Tested first, so such a recipient changes neither the amounts nor the slip count.
    if (!r.PRINT_T5)
        return;
    // Listed in the order of Box: entry 3 is CDNINTEREST and goes to amounts[3]. Two entries
    // swapped would still compile and add to the wrong boxes.
    const Money slip[BoxCount] = {
        r.DVDACTUAL_10, r.DVDTAXABLE_11, r.FEDDVDTAXCR_12, r.CDNINTEREST, r.CDNOTHERINC,
        r.FOREIGNGROSS, r.FOREIGNTAX,    r.CDNROYALTY,     r.CAPGAINS,    r.ANNUITIES,
        r.DVDACTUAL_24, r.DVDTAXABLE_25, r.FEDDVDTAXCR_26};
    for (int i = 0; i < BoxCount; ++i)
        amounts[i] += slip[i];
    ++slips;
}

T5SummaryValue T5SummaryValue::of(const Payer& p, const T5SummaryTotals& totals,
                                  const SummaryContact& contact, const QString& today)
{
    T5SummaryValue v;
    v.payer = p.AUTOINC;
    v.YEAR = p.YEAR;
    v.ACCTNUMT5 = p.ACCTNUMT5;
    v.additional = p.ADDITIONALSUMMARY != 0;
    v.SUMNAME = p.SUMNAME;
    v.SUMADDR_01 = p.SUMADDR_01;
    v.SUMADDR_02 = p.SUMADDR_02;
    v.SUMCITY = p.SUMCITY;
    v.SUMPROV = p.SUMPROV;
    v.SUMPCODE = p.SUMPCODE;
    v.filedBefore = p.FILEDLASTYEAR != 0;
    v.french = p.LANGUAGEISFRENCH != 0;
    v.totals = totals;
    v.UNCLAIMEDAMOUNTS = p.UNCLAIMEDAMOUNTS;
    v.UNCLAIMEDTAX = p.UNCLAIMEDTAX;
    v.contact = contact;
    // The payer's date only decides whether a date shows; the text printed is that of the run.
    if (p.CERTIFYDATE)
        v.reportDate = today;
    return v;
}

T5SummaryValue T5SummaryValue::testPage(const QString& today)
{
    T5SummaryValue v;
    v.YEAR = QStringLiteral("9999");
    v.ACCTNUMT5 = 9999999999999;
    v.additional = v.filedBefore = v.french = v.allMarks = true;
    // X over the whole width of each field of the payer record.
    v.SUMNAME = v.SUMADDR_01 = v.SUMADDR_02 = QString(47, u'X');
    v.SUMCITY = QString(26, u'X');
    v.SUMPROV = QString(2, u'X');
    v.SUMPCODE = QString(10, u'X');
    // The widest amount each box of the government form holds: 13 digits, the interest 15,
    // the unclaimed amounts 11.
    v.totals.amounts.fill(Money::fromCents(9999999999999));
    // Has to follow the fill, which would overwrite it.
    v.totals.amounts[T5SummaryTotals::CDNINTEREST] = Money::fromCents(999999999999999);
    v.totals.slips = 9999;
    v.UNCLAIMEDAMOUNTS = v.UNCLAIMEDTAX = Money::fromCents(99999999999);
    v.contact.name = v.contact.title = QString(26, u'X');
    v.contact.phone = 9999999999;
    v.reportDate = today;
    return v;
}

} // namespace qb
