/*
 * Translates the recipient and payer records into the values a T5 slip shows. make copies the
 * fixed boxes, picks the pictures and codes, and packs the optional amounts into the few free
 * slots; test takes a finished view and replaces most of its values with wide ones.
 */
#include "printing/slips/T5SlipView.h"

#include <utility>

namespace qb {
namespace {

const QString kNormalInterest = QStringLiteral("@n14.2B");
const QString kWideInterest = QStringLiteral("@n17.2B");
// Written out, it is exactly the 14 characters of kNormalInterest; one cent more gives
// 1,000,000,000.00, which needs 16 and so the wide picture.
constexpr Money kLargestAmount = Money::fromCents(99'999'999'999); // 999,999,999.99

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
    v.wideInterest = r.CDNINTEREST > kLargestAmount;
    v.interestPicture = v.wideInterest ? kWideInterest : kNormalInterest;

    v.recipientType = r.RCPTTYPE;
    v.identification = r.SIN_1;
    // Blank or non-numeric types count as 0 and so take the first picture.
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
    // Slots fill in table order. With amounts in 14, 16, 17 and 19 and three slots, 14, 16 and 17
    // are shown and 19 only clears otherComplete. A negative amount clears it too and takes no
    // slot.
    for (const auto& [box, amount] : others) {
        if (amount < Money{}) {
            v.otherComplete = false;
        } else if (amount > Money{}) {
            if (used < OtherSlots)
                v.other[std::size_t(used++)] = {box, amount};
            else
                v.otherComplete = false;
        }
    }

    const SlipAddressBlocks blocks =
        SlipAddressBlocks::make(r, p, country, SlipAddressBlocks::Lower::Recipient);
    v.recipient = blocks.recipient;
    v.payer = blocks.payer;
    v.smallNameLine1 = blocks.longNameLine1;
    v.smallNameLine2 = blocks.longNameLine2;
    return v;
}

T5SlipView T5SlipView::test(const T5SlipView& from)
{
    T5SlipView v = from;
    // 50 characters, more than the 45 of the widest name box in T5SlipLayout.
    const QString xs(50, u'X');
    v.recipient.fill(xs);
    v.payer.fill(xs);
    for (Money* m : {&v.box10, &v.box11, &v.box12, &v.box24, &v.box25, &v.box26, &v.box18})
        *m = kLargestAmount;
    // 9,999,999,999.99 is above kLargestAmount, so it belongs with the wide flag and picture set
    // next.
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
