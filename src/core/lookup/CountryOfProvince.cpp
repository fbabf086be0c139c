/*
 * Derives a country from a province code and checks that the two agree. Codes are compared without
 * trailing blanks and in upper case, so "zz " counts as "ZZ". An address being saved goes through
 * reconcileCountry(), which settles the code from its id before judging it.
 */
#include "core/lookup/CountryOfProvince.h"

#include "platform/Text.h"

namespace qb {

ProvinceCountry countryOfProvince(FileManager<Lookup>& lookup, const QString& province)
{
    const QString code = rightTrimmed(province).toUpper();
    if (code == u"ZZ")
        return {true, QString(), 0};
    // The shared record serves as the search key, so whatever the caller had in it is lost.
    lookup.clearRecord();
    lookup.rec().TOPIC = LookupTopic::Prov;
    lookup.rec().ABBREVIATION = code;
    if (lookup.tryFetch(Lookup::Key_Code))
        return {false, QStringLiteral("CAN"), LookupId::CAN};
    return {false, QStringLiteral("USA"), LookupId::USA};
}

bool mismatchedCountry(const QString& province, const QString& countryCode)
{
    const QString country = rightTrimmed(countryCode).toUpper();
    return rightTrimmed(province).toUpper() == u"ZZ" && (country == u"CAN" || country == u"USA");
}

void followLookupId(QString& code, std::int32_t& id, const LookupCodeOf& codeOf,
                    const QString& fallbackCode, std::int32_t fallbackId)
{
    if (const auto c = codeOf(id)) {
        code = *c;
        return;
    }
    // Code and id are replaced together so they keep naming the same entry.
    code = fallbackCode;
    id = fallbackId;
}

bool reconcileCountry(const QString& province, QString& countryCode, std::int32_t& countryId,
                      const LookupCodeOf& codeOf)
{
    // Must run first, since it may change the code that is judged next.
    followLookupId(countryCode, countryId, codeOf, QStringLiteral("CAN"), LookupId::CAN);
    return mismatchedCountry(province, countryCode);
}

OwnMessage mismatchedCountryMessage(Language language)
{
    return ownMessage(language, u"ERROR requiring correction", u"Mismatched province and country",
                      u"ERREUR - Correction requise", u"Le province n'existe pas dans ce pays.",
                      MessageIcon::Question);
}

} // namespace qb
