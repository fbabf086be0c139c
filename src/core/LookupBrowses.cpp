/*
 * Shows the lookup entries of one topic in a modal window and hands the chosen one back to the
 * caller. LookupProcedures maps a number to a function that starts a browse, and runLookupBrowse
 * does the work of one: it opens the lookup file, runs the window and copies the selection. It
 * works on the caller's dictionary, so it closes the file and clears the procedure name before it
 * returns.
 */
#include "core/LookupBrowses.h"

#include <QLineEdit>

namespace qb {

namespace {

constexpr WindowText kByDescTexts[] = {
    {"", u"Browse Lookup File", u"Parcourez le fichier Lookup"},
    {"SELECT_2", u"&Select", u"&Sélectionner"},
    {"CLOSE", u"Close", u"&Fermer"},
};

constexpr WindowText kByCodeTexts[] = {
    {"", u"Browse Lookup File", u"Parcourez le fichier Lookup"},
    {"SELECT_2", u"&Select", u"&Sélectionner"},
    {"CLOSE", u"&Close", u"&Fermer"},
};

// The field numbers are looked up by name once, at program start, so the columns follow a field
// that moves in the layout.
const int kDesc = Lookup::layout().info().fieldIndex("DESC");
const int kCode = Lookup::layout().info().fieldIndex("ABBREVIATION");

} // namespace

LookupBrowse::LookupBrowse(QString procedure, DataDictionary& dictionary, int topic,
                           Request request, QWidget* parent)
    : BrowseWindow(std::move(procedure), QStringLiteral("BrowseLookupCode.htm"), dictionary,
                   QStringLiteral("Lookup"), request, parent),
      m_topic(topic)
{
}

PDL_BrowseByDesc::PDL_BrowseByDesc(DataDictionary& dictionary, int topic, Request request,
                                   QWidget* parent)
    : LookupBrowse(QStringLiteral("PDL_BrowseByDesc"), dictionary, topic, request, parent)
{
    setColumns({BrowseColumn{kDesc, u"Description", nullptr, 35}});
    // The topic is the fixed first value of the key, which keeps entries of other topics out of
    // the list.
    setTabs({BrowseTab{u"", u"", Lookup::Key_Desc, {std::int64_t{topic}}}});
}

std::span<const WindowText> PDL_BrowseByDesc::texts() const
{
    return kByDescTexts;
}

PDL_BrowseByCode::PDL_BrowseByCode(DataDictionary& dictionary, int topic, Request request,
                                   QWidget* parent)
    : LookupBrowse(QStringLiteral("PDL_BrowseByCode"), dictionary, topic, request, parent)
{
    setColumns({BrowseColumn{kCode, u"Abbreviation", u"Abréviation", 4},
                BrowseColumn{kDesc, u"Description", u"Description", 35}});
    setTabs({BrowseTab{u"&Abbreviation", u"&Abréviation", Lookup::Key_Code, {std::int64_t{topic}}},
             BrowseTab{u"&Description", u"&Description", Lookup::Key_Desc, {std::int64_t{topic}}}});
}

std::span<const WindowText> PDL_BrowseByCode::texts() const
{
    return kByCodeTexts;
}

template <class Browse>
Response runLookupBrowse(DataDictionary& dictionary, int topic, Request request,
                         const QString& seed, Lookup& chosen, QWidget* parent)
{
    Browse browse(dictionary, topic, request);
    dictionary.setProcedure(browse.procedure());
    // Each exit clears the procedure name set above; when the file does not open there is nothing
    // to close.
    if (!dictionary.lookup.open()) {
        dictionary.setProcedure(QString());
        return Response::Cancelled;
    }
    browse.startAt(seed);
    const Response response = runModal(&browse, parent);
    // The record is copied while the lookup file is still open; without a completed selection,
    // chosen keeps what the caller had in it.
    if (response == Response::Completed && browse.selected())
        chosen = dictionary.lookup.record(*browse.selected());
    dictionary.lookup.close();
    dictionary.setProcedure(QString());
    return response;
}

// The template's body is only in this file, so each browse type needs an instantiation here or its
// callers will not link.
template Response runLookupBrowse<PDL_BrowseByDesc>(DataDictionary&, int, Request, const QString&,
                                                    Lookup&, QWidget*);
template Response runLookupBrowse<PDL_BrowseByCode>(DataDictionary&, int, Request, const QString&,
                                                    Lookup&, QWidget*);

Response LookupProcedures::run(int number, Request request, const QString& seed,
                               Lookup& chosen) const
{
    if (m_windowRequest == Request::View)
        return Response::Cancelled;
    // An unknown number answers the same as a user who cancels, and chosen is untouched.
    const auto it = m_browses.find(number);
    if (it == m_browses.end())
        return Response::Cancelled;
    return it->second(request, seed, chosen);
}

} // namespace qb
