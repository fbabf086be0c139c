#pragma once

#include "core/data/DataDictionary.h"
#include "platform/ui/BrowseWindow.h"

namespace qb {

// The columns the lookup browses show.
inline int lookupDescField()
{
    return Lookup::layout().info().fieldIndex("DESC");
}
inline int lookupCodeField()
{
    return Lookup::layout().info().fieldIndex("ABBREVIATION");
}

// "Browse Lookup File": the entries of one topic, the topic fixed when it opens.
class LookupBrowse : public BrowseWindow {
    Q_OBJECT
public:
    int topic() const { return m_topic; }

protected:
    LookupBrowse(QString procedure, DataDictionary& dictionary, int topic, Request request,
                 QWidget* parent);

private:
    int m_topic;
};

// Runs a lookup browse as a modal selection window over the form's dictionary, starting at the
// seed text; a completed selection leaves the chosen entry in `chosen`.
template <class Browse>
Response runLookupBrowse(DataDictionary& dictionary, int topic, Request request,
                         const QString& seed, Lookup& chosen, QWidget* parent)
{
    Browse browse(dictionary, topic, request);
    // The calling form's messages name the form again once the browse is closed.
    const QString caller = dictionary.procedure();
    dictionary.setProcedure(browse.procedure());
    if (!dictionary.lookup.open()) {
        dictionary.setProcedure(caller);
        return Response::Cancelled;
    }
    browse.startAt(seed);
    const Response response = runModal(&browse, parent);
    if (response == Response::Completed && browse.selected())
        chosen = dictionary.lookup.record(*browse.selected());
    dictionary.lookup.close();
    dictionary.setProcedure(caller);
    return response;
}

} // namespace qb
