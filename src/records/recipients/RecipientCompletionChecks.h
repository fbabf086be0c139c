#pragma once

#include "core/data/Recipient.h"
#include "core/lookup/CountryOfProvince.h"
#include "records/recipients/FieldProblem.h"

#include <QString>

#include <array>
#include <optional>

namespace qb {

// The other-information controls, whose red colouring the window removes before the checks.
inline constexpr std::array<const char*, 5> kOtherInformationControls = {
    "EMP_CDNOTHERINC", "EMP_FOREIGNGROSS", "EMP_FOREIGNTAX", "EMP_CDNROYALTY", "EMP_ANNUITIES"};

// The checks of the recipient window's completion, in their order; the first that fails stops
// the later ones and is returned (nullopt: the record may be saved). Passing checks clear the
// person and Quebec-identifier fields that the type does not use. Before them the country code
// follows the country id, so that the province check judges the country that is saved; whether
// or not one failed, the slip flag is set and the data type becomes "1".
std::optional<FieldProblem> recipientCompletionChecks(Recipient& r, Language language,
                                                      const LookupCodeOf& countryCodeOf);

} // namespace qb
