#pragma once

#include "core/data/Lookup.h"
#include "platform/ui/Request.h"

#include <QString>

#include <functional>
#include <map>

namespace qb {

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
