#include "printing/slips/SlipAddressBlocks.h"

#include "platform/Text.h"

#include <span>

namespace qb {
namespace {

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
                   const SlipAddressBlocks::CountryName& country)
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

// A block whose fifth line and those after it are blank starts one line lower.
void lowerShortBlock(std::span<QString> lines)
{
    for (std::size_t i = 4; i < lines.size(); ++i)
        if (!isBlank(lines[i]))
            return;
    for (std::size_t i = 4; i > 0; --i)
        lines[i] = lines[i - 1];
    lines[0] = QStringLiteral(" ");
}

// Characters 39 to 45 of a name line hold something.
bool longNameLine(const QString& line)
{
    return !isBlank(line.mid(38, 7));
}

} // namespace

SlipAddressBlocks SlipAddressBlocks::make(const Recipient& r, const Payer& p,
                                          const CountryName& country, Lower lower)
{
    SlipAddressBlocks b;
    b.recipient = addressLines({r.NAME_01, r.NAME_02, r.ADDR_01, r.ADDR_02}, r.CITY, r.PROV,
                               r.PCODE, r.PDL_COUNTRY, country);
    if (lower == Lower::Recipient)
        lowerShortBlock(b.recipient);
    b.longNameLine2 = longNameLine(b.recipient[1]);
    b.longNameLine1 = longNameLine(b.recipient[0]) || b.longNameLine2;

    Lines pl = addressLines({p.SLIPNAME_01, p.SLIPNAME_02, p.SLIPADDR_01, p.SLIPADDR_02},
                            p.SLIPCITY, p.SLIPPROV, p.SLIPPCODE, p.PDL_SLIPCOUNTRY, country);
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
    for (std::size_t i = 0; i < PayerLines; ++i)
        b.payer[i] = pl[i];
    if (lower == Lower::Payer)
        lowerShortBlock(b.payer);
    return b;
}

} // namespace qb
