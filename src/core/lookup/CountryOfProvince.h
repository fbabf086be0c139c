#pragma once

#include "core/data/Lookup.h"
#include "platform/OwnMessage.h"
#include "platform/store/FileManager.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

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

// The abbreviation of a lookup entry by its id; nullopt when there is none.
using LookupCodeOf = std::function<std::optional<QString>(std::int32_t id)>;

// A code follows its lookup id, as it is saved; an id the lookup file lacks gives the fallback
// code and its id.
void followLookupId(QString& code, std::int32_t& id, const LookupCodeOf& codeOf,
                    const QString& fallbackCode, std::int32_t fallbackId);

// The province and country of an address as they will be saved: the country code first follows
// the country id (Canada for an id the lookup lacks), then mismatchedCountry() judges them, so
// that the check never passes a code the save then replaces. True when they mismatch.
bool reconcileCountry(const QString& province, QString& countryCode, std::int32_t& countryId,
                      const LookupCodeOf& codeOf);
// Their message: "ERROR requiring correction" / "Mismatched province and country".
OwnMessage mismatchedCountryMessage(Language language);

} // namespace qb
