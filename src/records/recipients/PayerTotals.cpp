/*
 * Accumulates recipients one at a time into counters and money sums, then turns the finished sums
 * into aligned text in English or French. The mode decides which recipients' amounts enter the
 * sums, which tax fields they are read from and which slip count closes the text, so the additions
 * and the text of one run need the same mode. Counting comes before the slip test, which lets the
 * counters cover recipients whose amounts are left out.
 */
#include "records/recipients/PayerTotals.h"

#include "platform/picture/Picture.h"
#include "records/recipients/RecipientType.h"

namespace qb {

void PayerTotals::add(const Recipient& r, TotalsMode mode)
{
    const PayerCounts one = PayerCounts::of(r);
    counts += one;
    // A recipient without the mode's slip has been counted by now but adds no money: with PRINT_T5
    // at 0 it raises counts.onFile by 1 and the sums stay put.
    if ((mode == TotalsMode::Federal ? one.t5 : one.r3) == 0)
        return;
    if (mode == TotalsMode::Federal) {
        notEligible += r.DVDACTUAL_10;
        eligible += r.DVDACTUAL_24;
        // The federal fields are kept apart for each kind of dividend, so the taxable amounts of
        // both kinds are summed here, and their credits on the next line.
        taxable += r.DVDTAXABLE_11 + r.DVDTAXABLE_25;
        credit += r.FEDDVDTAXCR_12 + r.FEDDVDTAXCR_26;
    } else {
        // The Quebec fields already cover both kinds of dividend, so one field is added for each
        // sum.
        taxable += r.DVDTAXABLEQUE;
        credit += r.QUEDVDTAXCR;
        // A corporation with 100.00 in DVDACTUAL_10 and 50.00 in DVDACTUAL_24 adds 150.00 to
        // otherIncome and nothing to notEligible or eligible. Its taxable amount and credit were
        // still added above.
        if (recipientType(r) == 3) {
            otherIncome += r.DVDACTUAL_24 + r.DVDACTUAL_10;
        } else {
            notEligible += r.DVDACTUAL_10;
            eligible += r.DVDACTUAL_24;
        }
    }
    interest += r.CDNINTEREST;
    otherIncome += r.CDNOTHERINC;
    foreignIncome += r.FOREIGNGROSS;
    foreignTax += r.FOREIGNTAX;
    royalties += r.CDNROYALTY;
    capitalGains += r.CAPGAINS;
    annuities += r.ANNUITIES;
}

std::int64_t PayerTotals::slips(TotalsMode mode) const
{
    return mode == TotalsMode::Federal ? counts.t5 : counts.r3;
}

namespace {

// The longest prompts take 19 characters with their indent, as in "  Source canadienne", which
// leaves at least 3 spaces before the value's column.
constexpr int kPromptWidth = 22;

struct Line {
    const char16_t* english;
    const char16_t* french;
    int indent; // 0: a group's label or a count, 2: an amount of the group
};

QString shown(const Picture& picture, std::int64_t units, const QString& wider)
{
    // A total too wide for its picture is shown whole, never cut.
    return picture.format(units).value_or(u' ' + wider);
}

} // namespace

QStringList PayerTotals::lines(TotalsMode mode, Language language) const
{
    // Both pictures are parsed at the first call and kept for the later ones.
    static const Picture amountPicture = *Picture::parse(u"n17.2");
    static const Picture countPicture = *Picture::parse(u"n7");
    const bool french = language == Language::French;
    QStringList out;
    const auto group = [&](const char16_t* english, const char16_t* frenchText) {
        out << QString::fromUtf16(french ? frenchText : english);
    };
    const auto value = [&](const Line& l, const QString& text) {
        const QString prompt =
            QString(l.indent, u' ') + QString::fromUtf16(french ? l.french : l.english);
        // leftJustified pads a short prompt and leaves a longer one whole: "  Eligible" has 10
        // characters and gets 12 spaces.
        out << prompt.leftJustified(kPromptWidth) + text;
    };
    const auto amount = [&](const char16_t* english, const char16_t* frenchText, Money m) {
        value({english, frenchText, 2}, shown(amountPicture, m.cents(), m.toGroupedString()));
    };
    const auto count = [&](const char16_t* english, const char16_t* frenchText, std::int64_t n) {
        // The count's column ends where the amounts' does.
        value({english, frenchText, 0},
              QString(amountPicture.width() - countPicture.width(), u' ') +
                  shown(countPicture, n, QString::number(n)));
    };
    count(u"On file", u"Sur le fichier", counts.onFile);
    group(u"Dividends", u"Dividendes");
    amount(u"Eligible", u"Déterminé", eligible);
    amount(u"Not eligible", u"Ordinaire", notEligible);
    group(u"Royalties", u"Redevances");
    amount(u"Canadian sources", u"Source canadienne", royalties);
    group(u"Interest", u"Intérêts");
    amount(u"Canadian sources", u"Source canadienne", interest);
    amount(u"Accrued annuities", u"Accumulés rentes", annuities);
    group(u"Miscellaneous", u"Divers");
    amount(u"Other income", u"Autres revenus", otherIncome);
    amount(u"Capital gains", u"Gains en capital", capitalGains);
    group(u"Foreign", u"Étranger");
    amount(u"Gross income", u"Revenus", foreignIncome);
    amount(u"Taxes paid", u"Impôt payé", foreignTax);
    group(u"Dividends", u"Dividendes");
    amount(u"Taxable", u"Imposable", taxable);
    amount(u"Tax credit", u"Crédit d'impôt", credit);
    // The closing count is the same number that slips() returns for this mode.
    if (mode == TotalsMode::Federal)
        count(u"T5 slips", u"Feuillets T5", counts.t5);
    else
        count(u"R3 slips", u"Feuillets R3", counts.r3);
    return out;
}

} // namespace qb
