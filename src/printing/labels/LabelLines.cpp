/*
 * Turns a payer's or recipient's address into the six lines of a label and places them in the
 * label's height. The payer and recipient functions give raw lines that may have gaps between
 * them, tidyLabelLines closes the gaps, and PlacedLabel::of chooses tops and visibility from the
 * number of lines left. That order matters, because of() takes it that the blank lines stand at
 * the end.
 */
#include "printing/labels/LabelLines.h"

#include "platform/Text.h"

#include <algorithm>

namespace qb {

namespace {

constexpr std::array<int, 6> kDefaultTop{50, 200, 350, 500, 650, 800};

// Lines 5 and 6 of a label, from the city, province, postal code and country.
LabelLines lines(const QString& n1, const QString& n2, const QString& a1, const QString& a2,
                 const QString& city, const QString& prov, const QString& pcode,
                 const QString& lastZZ)
{
    const bool zz = prov == u"ZZ";
    return {n1,
            n2,
            a1,
            a2,
            zz ? rightTrimmed(city) + QStringLiteral("   ") + pcode : cityProvinceLine(city, prov),
            zz ? lastZZ : pcode};
}

} // namespace

QString cityProvinceLine(const QString& city, const QString& prov)
{
    // Without this an address with neither would give a lone comma, which is not blank and so
    // would survive tidyLabelLines.
    if (isBlank(city) && isBlank(prov))
        return QString();
    return rightTrimmed(city) + QStringLiteral(",  ") + prov;
}

LabelLines payerLabelLines(const Payer& p, const QString& country)
{
    return lines(p.SLIPNAME_01, p.SLIPNAME_02, p.SLIPADDR_01, p.SLIPADDR_02, p.SLIPCITY, p.SLIPPROV,
                 p.SLIPPCODE, country);
}

LabelLines recipientLabelLines(const Recipient& r, const std::optional<QString>& country)
{
    // A foreign address prints its postal code after the city and again after the country.
    const QString last = country ? rightTrimmed(*country) + u' ' + r.PCODE : r.PCODE;
    return lines(r.NAME_01, r.NAME_02, r.ADDR_01, r.ADDR_02, r.CITY, r.PROV, r.PCODE, last);
}

LabelLines tidyLabelLines(const LabelLines& in)
{
    LabelLines out;
    std::size_t at = 0;
    for (const QString& line : in)
        if (!isBlank(line))
            out[at++] = line;
    return out;
}

PlacedLabel PlacedLabel::of(const LabelLines& tidy)
{
    PlacedLabel p;
    p.lines = tidy;
    p.top = kDefaultTop;
    p.visible.fill(true);
    const auto n =
        std::count_if(tidy.begin(), tidy.end(), [](const QString& l) { return !isBlank(l); });
    if (n == 3) {
        // Three lines keep the pitch of 150 but start at 275 instead of 50.
        p.top[0] = 275;
        p.top[1] = 425;
        p.top[2] = 575;
        p.visible[3] = p.visible[4] = p.visible[5] = false;
    } else if (n == 4) {
        std::rotate(p.lines.begin(), p.lines.begin() + 5, p.lines.end());
    } else if (n == 5) {
        p.top = {125, 275, 425, 575, 725, 800};
        p.visible[5] = false;
    }
    return p;
}

PlacedLabel PlacedLabel::test()
{
    PlacedLabel p;
    p.lines.fill(QString(50, u'X'));
    p.top = kDefaultTop;
    p.visible.fill(true);
    return p;
}

} // namespace qb
