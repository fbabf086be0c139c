/*
 * Sets up a lookup browse over one topic with a single description column and a single tab on
 * Key_Desc, and supplies its window texts.
 */
#include "core/lookup/PDL_BrowseByDesc.h"

namespace qb {

namespace {

constexpr WindowText kByDescTexts[] = {
    {"", u"Browse Lookup File", u"Parcourez le fichier Lookup"},
    {"SELECT_2", u"&Select", u"&Sélectionner"},
    {"CLOSE", u"Close", u"&Fermer"},
};

} // namespace

PDL_BrowseByDesc::PDL_BrowseByDesc(DataDictionary& dictionary, int topic, Request request,
                                   QWidget* parent)
    : LookupBrowse(QStringLiteral("PDL_BrowseByDesc"), dictionary, topic, request, parent)
{
    setColumns({BrowseColumn{lookupDescField(), u"Description", nullptr, 35}});
    setTabs({BrowseTab{u"", u"", Lookup::Key_Desc, {std::int64_t{topic}}}});
}

std::span<const WindowText> PDL_BrowseByDesc::texts() const
{
    // The table has static storage, so the returned span outlives the call.
    return kByDescTexts;
}

} // namespace qb
