/*
 * Gives lookup browses one shared help page, whatever their procedure, and keeps the topic, which
 * has no setter.
 */
#include "core/lookup/LookupBrowse.h"

namespace qb {

LookupBrowse::LookupBrowse(QString procedure, DataDictionary& dictionary, int topic,
                           Request request, QWidget* parent)
    : BrowseWindow(std::move(procedure), QStringLiteral("BrowseLookupCode.htm"), dictionary,
                   QStringLiteral("Lookup"), request, parent),
      m_topic(topic)
{
}

} // namespace qb
