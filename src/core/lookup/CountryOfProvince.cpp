#include "core/lookup/CountryOfProvince.h"

#include "platform/Text.h"

namespace qb {

ProvinceCountry countryOfProvince(FileManager<Lookup>& lookup, const QString& province)
{
    const QString code = rightTrimmed(province).toUpper();
    if (code == u"ZZ")
        return {true, QString(), 0};
    lookup.clearRecord();
    lookup.rec().TOPIC = LookupTopic::Prov;
    lookup.rec().ABBREVIATION = code;
    if (lookup.tryFetch(Lookup::Key_Code))
        return {false, QStringLiteral("CAN"), LookupId::CAN};
    return {false, QStringLiteral("USA"), LookupId::USA};
}

} // namespace qb
