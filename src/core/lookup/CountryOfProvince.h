#pragma once

#include "core/data/Lookup.h"
#include "platform/OwnMessage.h"
#include "platform/store/FileManager.h"

#include <QString>

#include <cstdint>

namespace qb {

// The country a province code implies.
struct ProvinceCountry {
    bool typed = false; // "ZZ": outside Canada and the United States, the user names the country
    QString code;       // "CAN" or "USA" unless typed
    std::int32_t id = 0;
};

// A Canadian province gives "CAN" (id 4), any other code but "ZZ" gives "USA" (id 1), "ZZ"
// leaves the country to the user. `lookup` must be open.
ProvinceCountry countryOfProvince(FileManager<Lookup>& lookup, const QString& province);

// A province "ZZ" (outside Canada and the United States) that stands with the country code of
// Canada or the United States: the completion checks refuse it.
bool mismatchedCountry(const QString& province, const QString& countryCode);
// Their message: "ERROR requiring correction" / "Mismatched province and country".
OwnMessage mismatchedCountryMessage(Language language);

} // namespace qb
