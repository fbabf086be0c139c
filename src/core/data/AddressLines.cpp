/*
 * Lays out payer and recipient addresses in five lines, through one shared helper that packs the
 * names and places the city.
 */
#include "core/data/AddressLines.h"

#include "platform/Text.h"

namespace qb {

namespace {

// The five lines of a name and address; returns the index of the current line.
int fillLines(QStringList& lines, std::initializer_list<QString> names, const QString& city,
              const QString& prov, const QString& pcode)
{
    lines = QStringList(5, QString());
    int at = 0;
    for (const QString& n : names)
        if (!isBlank(n) && at < 5)
            lines[at++] = n;
    const int current = std::min(at, 4);
    if (!isBlank(city))
        lines[current] = city;
    // The city's trailing spaces go before the two-space separator is added.
    if (prov != u"ZZ")
        lines[current] = rightTrimmed(lines[current]) + QStringLiteral("  ") + prov +
                         QStringLiteral("  ") + pcode;
    return current;
}

} // namespace

QStringList payerAddressLines(const Payer& p, FileManager<Lookup>* lookup)
{
    QStringList lines;
    const int current =
        fillLines(lines, {p.SLIPNAME_01, p.SLIPNAME_02, p.SLIPADDR_01, p.SLIPADDR_02}, p.SLIPCITY,
                  p.SLIPPROV, p.SLIPPCODE);
    if (p.SLIPPROV == u"ZZ") {
        QString country;
        if (lookup)
            if (auto l = lookup->get(p.PDL_SLIPCOUNTRY))
                country = l->DESC;
        if (current >= 4)
            lines[4] = rightTrimmed(lines[4]) + QStringLiteral("  ") + country;
        else
            lines[current + 1] = country;
    }
    return lines;
}

QStringList recipientAddressLines(const Recipient& r)
{
    QStringList lines;
    // A "ZZ" recipient gets no country, province or postal code.
    fillLines(lines, {r.NAME_01, r.NAME_02, r.ADDR_01, r.ADDR_02}, r.CITY, r.PROV, r.PCODE);
    return lines;
}

} // namespace qb
