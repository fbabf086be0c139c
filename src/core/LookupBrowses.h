#pragma once

#include "core/DataDictionary.h"
#include "platform/ui/BrowseWindow.h"

#include <functional>
#include <map>

namespace qb {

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

// By description.
class PDL_BrowseByDesc : public LookupBrowse {
    Q_OBJECT
public:
    PDL_BrowseByDesc(DataDictionary& dictionary, int topic, Request request,
                     QWidget* parent = nullptr);

protected:
    std::span<const WindowText> texts() const override;
};

// With tabs by abbreviation and by description.
class PDL_BrowseByCode : public LookupBrowse {
    Q_OBJECT
public:
    PDL_BrowseByCode(DataDictionary& dictionary, int topic, Request request,
                     QWidget* parent = nullptr);

protected:
    std::span<const WindowText> texts() const override;
};

// Runs a lookup browse as a modal selection window over the form's dictionary, starting at the
// seed text; a completed selection leaves the chosen entry in `chosen`.
template <class Browse>
Response runLookupBrowse(DataDictionary& dictionary, int topic, Request request,
                         const QString& seed, Lookup& chosen, QWidget* parent);

// A window's table of lookup numbers for the lookup entries' Run. A window opened to view a
// record answers cancelled and starts no browse.
class LookupProcedures {
public:
    using Browse = std::function<Response(Request, const QString& seed, Lookup& chosen)>;

    explicit LookupProcedures(Request windowRequest = Request::None)
        : m_windowRequest(windowRequest)
    {
    }
    void setWindowRequest(Request r) { m_windowRequest = r; }
    void add(int number, Browse browse) { m_browses[number] = std::move(browse); }
    Response run(int number, Request request, const QString& seed, Lookup& chosen) const;

private:
    Request m_windowRequest;
    std::map<int, Browse> m_browses;
};

} // namespace qb
