/*
 * Finds the text of a bin number by searching a small fixed table, and picks the English or French
 * column by the language.
 */
#include "printing/dialogs/PaperBinText.h"

namespace qb {
namespace {

struct BinText {
    int bin;
    const char16_t* english;
    const char16_t* french;
};

constexpr BinText kBins[] = {
    {1, u"Upper tray", u"Tiroir du haut"},    {2, u"Lower tray", u"Tiroir du bas"},
    {3, u"Middle tray", u"Tiroir du centre"}, {4, u"Manual feed", u"Alimentation manuelle"},
    {7, u"Automatic", u"Automatique"},        {8, u"Tractor feed", u"Alimentation continue"},
    {11, u"Large bin", u"Grand bac"},         {265, u"Auto select", u"Choix automatique"},
};

QString pickText(Language l, const char16_t* english, const char16_t* french)
{
    return QString::fromUtf16(l == Language::French ? french : english);
}

} // namespace

QString paperBinText(int bin, bool labels, Language language)
{
    // Bin 15 has no row of its own, so labels borrow the row of 265; for the other dialogs it ends
    // as UNKNOWN.
    if (labels && bin == 15)
        bin = 265;
    for (const auto& b : kBins)
        if (b.bin == bin)
            return pickText(language, b.english, b.french);
    return pickText(language, u"UNKNOWN", u"INCONNU");
}

} // namespace qb
