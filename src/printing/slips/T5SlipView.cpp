/*
 * Works out the printed values of a slip from the recipient and payer records. make() copies the
 * amounts and codes, picks their pictures, gives other-information amounts above zero the three
 * slots, and lays out both address blocks. Both blocks go through addressLines(), which closes
 * gaps, and are then fitted to the form: six lines for the recipient, five for the payer. test()
 * starts from an existing view and overwrites its values with wide ones.
 */
#include "printing/slips/T5SlipView.h"

#include "platform/Text.h"

#include <utility>

namespace qb {
namespace {

const QString kNormalInterest = QStringLiteral("@n14.2B");
const QString kWideInterest = QStringLiteral("@n17.2B");
constexpr Money kLargestAmount = Money::fromCents(99'999'999'999); // 999,999,999.99

using Lines = std::array<QString, 6>;

// Removes blank lines from the bottom up, moving the lines below each one up.
void squeeze(Lines& lines)
{
    for (int i = 4; i >= 0; --i) {
        if (!isBlank(lines[i]))
            continue;
        for (int j = i; j < 5; ++j)
            lines[j] = lines[j + 1];
        lines[5].clear();
    }
}

// Name and address lines, then the city line; outside Canada and the United States ("ZZ") the
// postal code joins the city and the country's name takes the last line.
Lines addressLines(std::initializer_list<QString> names, const QString& city, const QString& prov,
                   const QString& pcode, std::int32_t countryId,
                   const T5SlipView::CountryName& country)
{
    Lines lines;
    int i = 0;
    for (const QString& n : names)
        lines[i++] = n;
    if (prov != u"ZZ") {
        lines[4] = rightTrimmed(city) + QStringLiteral(",  ") + prov;
        lines[5] = pcode;
    } else {
        lines[4] = rightTrimmed(city) + QStringLiteral(",  ") + pcode;
        lines[5] = country ? country(countryId) : QString();
    }
    squeeze(lines);
    return lines;
}

// Characters 39 to 45 of a name line hold something.
bool longNameLine(const QString& line)
{
    // Positions count from 0, so 38 is the 39th character; a shorter line gives an empty text and
    // is not long.
    return !isBlank(line.mid(38, 7));
}

} // namespace

T5SlipView T5SlipView::make(const Recipient& r, const Payer& p, const CountryName& country)
{
    T5SlipView v;
    v.year = p.YEAR;
    v.box10 = r.DVDACTUAL_10;
    v.box11 = r.DVDTAXABLE_11;
    v.box12 = r.FEDDVDTAXCR_12;
    v.box13 = r.CDNINTEREST;
    v.box18 = r.CAPGAINS;
    v.box24 = r.DVDACTUAL_24;
    v.box25 = r.DVDTAXABLE_25;
    v.box26 = r.FEDDVDTAXCR_26;
    // Exactly 999,999,999.99 still takes the normal picture; one cent more takes the wide one.
    v.wideInterest = r.CDNINTEREST > kLargestAmount;
    v.interestPicture = v.wideInterest ? kWideInterest : kNormalInterest;

    v.recipientType = r.RCPTTYPE;
    v.identification = r.SIN_1;
    // A type that is not a number reads as 0 and so takes the SIN picture.
    v.identificationPicture = r.RCPTTYPE.trimmed().toInt() < 3 ? QStringLiteral("@P###-###-###PB")
                                                               : QStringLiteral("@P##### ####PB");
    v.currency = p.CURRENCY_CODE;
    v.showCurrency = p.CURRENCY_CODE != u"CAD";
    const int dataType = r.DATATYPE.trimmed().toInt();
    v.reportCode = dataType == 2   ? QStringLiteral("A")
                   : dataType == 3 ? QStringLiteral("C")
                                   : QStringLiteral("O");
    v.transit = r.BANKTRANSIT;
    v.account = r.BANKACCOUNT;
    v.french = r.LANGUAGEISFRENCH != 0;

    const std::pair<int, Money> others[] = {{14, r.CDNOTHERINC},
                                            {15, r.FOREIGNGROSS},
                                            {16, r.FOREIGNTAX},
                                            {17, r.CDNROYALTY},
                                            {19, r.ANNUITIES}};
    int used = 0;
    for (const auto& [box, amount] : others) {
        if (amount < Money{}) {
            v.otherComplete = false;
        } else if (amount > Money{}) {
            // With boxes 14, 15, 16 and 17 above zero the first three take the slots, and 17 only
            // clears the flag.
            if (used < OtherSlots)
                v.other[std::size_t(used++)] = {box, amount};
            else
                v.otherComplete = false;
        }
    }

    Lines rl = addressLines({r.NAME_01, r.NAME_02, r.ADDR_01, r.ADDR_02}, r.CITY, r.PROV, r.PCODE,
                            r.PDL_COUNTRY, country);
    if (isBlank(rl[4]) && isBlank(rl[5])) {
        // A short block starts one line lower.
        for (int i = 4; i > 0; --i)
            rl[i] = rl[i - 1];
        rl[0] = QStringLiteral(" ");
    }
    v.recipient = rl;
    v.smallNameLine2 = longNameLine(rl[1]);
    v.smallNameLine1 = longNameLine(rl[0]) || v.smallNameLine2;

    Lines pl = addressLines({p.SLIPNAME_01, p.SLIPNAME_02, p.SLIPADDR_01, p.SLIPADDR_02},
                            p.SLIPCITY, p.SLIPPROV, p.SLIPPCODE, p.PDL_SLIPCOUNTRY, country);
    // After the gaps are closed, the last line is filled only when all six are.
    if (!isBlank(pl[5])) {
        // The form has five payer lines: the postal code joins the city, or a foreign payer's
        // second name line gives way to the country.
        if (p.SLIPPROV != u"ZZ") {
            pl[4] = rightTrimmed(pl[4]) + QStringLiteral("  ") + pl[5];
        } else {
            for (int i = 1; i < 5; ++i)
                pl[i] = pl[i + 1];
        }
    }
    for (int i = 0; i < PayerLines; ++i)
        v.payer[std::size_t(i)] = pl[std::size_t(i)];
    return v;
}

T5SlipView T5SlipView::test(const T5SlipView& from)
{
    T5SlipView v = from;
    const QString xs(50, u'X');
    v.recipient.fill(xs);
    v.payer.fill(xs);
    for (Money* m : {&v.box10, &v.box11, &v.box12, &v.box24, &v.box25, &v.box26, &v.box18})
        *m = kLargestAmount;
    // 9,999,999,999.99 lies above the normal limit, so the wide flag and picture are set by hand
    // to match.
    v.box13 = Money::fromCents(999'999'999'999);
    v.wideInterest = true;
    v.interestPicture = kWideInterest;
    for (auto& slot : v.other)
        slot = {99, Money::fromCents(999'999'999)};
    v.otherComplete = true;
    v.year = QStringLiteral("9999");
    v.recipientType = QStringLiteral("9");
    v.identification = 999999999;
    v.currency = QStringLiteral("XXX");
    v.showCurrency = true;
    v.transit = QString(8, u'X');
    v.account = QString(12, u'X');
    return v;
}

} // namespace qb
