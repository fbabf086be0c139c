/*
 * Code and id are written together or not at all, so a country left for the user keeps its
 * matching pair.
 */
#include "records/payers/PayerProvinceRule.h"

#include "core/lookup/CountryOfProvince.h"

namespace qb {

bool applyProvinceRule(Payer& p, PayerSide side, FileManager<Lookup>& lookup)
{
    const bool slip = side == PayerSide::Slip;
    const ProvinceCountry country = countryOfProvince(lookup, slip ? p.SLIPPROV : p.SUMPROV);
    if (country.typed)
        return true;
    (slip ? p.SLIPCOUNTRY_CODE : p.SUMCOUNTRY_CODE) = country.code;
    (slip ? p.PDL_SLIPCOUNTRY : p.PDL_SUMCOUNTRY) = country.id;
    return false;
}

} // namespace qb
