/*
 * Finds the browse registered under a number and passes the request, seed and chosen record on to
 * it; an unregistered number answers cancelled too.
 */
#include "core/lookup/LookupProcedures.h"

namespace qb {

Response LookupProcedures::run(int number, Request request, const QString& seed,
                               Lookup& chosen) const
{
    if (m_windowRequest == Request::View)
        return Response::Cancelled;
    const auto it = m_browses.find(number);
    if (it == m_browses.end())
        return Response::Cancelled;
    return it->second(request, seed, chosen);
}

} // namespace qb
