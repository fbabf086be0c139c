/*
 * Sets up a lookup browse over one topic, showing code and description, and supplies its window
 * texts in both languages.
 */
#include "core/lookup/PDL_BrowseByCode.h"

namespace qb {

namespace {

constexpr WindowText kByCodeTexts[] = {
    {"", u"Browse Lookup File", u"Parcourez le fichier Lookup"},
    {"SELECT_2", u"&Select", u"&Sélectionner"},
    {"CLOSE", u"&Close", u"&Fermer"},
};

} // namespace

PDL_BrowseByCode::PDL_BrowseByCode(DataDictionary& dictionary, int topic, Request request,
                                   QWidget* parent)
    : LookupBrowse(QStringLiteral("PDL_BrowseByCode"), dictionary, topic, request, parent)
{
    setColumns({BrowseColumn{lookupCodeField(), u"Abbreviation", u"Abréviation", 4},
                BrowseColumn{lookupDescField(), u"Description", u"Description", 35}});
    // Both tabs carry the same topic value and differ in their key, Key_Code or Key_Desc.
    setTabs({BrowseTab{u"&Abbreviation", u"&Abréviation", Lookup::Key_Code, {std::int64_t{topic}}},
             BrowseTab{u"&Description", u"&Description", Lookup::Key_Desc, {std::int64_t{topic}}}});
}

std::span<const WindowText> PDL_BrowseByCode::texts() const
{
    // The span refers to the static table above, so it stays valid after the call.
    return kByCodeTexts;
}

} // namespace qb
