#pragma once

#include "core/data/Recipient.h"
#include "records/recipients/FieldProblem.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace qb {

// The abbreviation of a country's lookup entry by its id; nullopt when there is none.
using CountryCodeOf = std::function<std::optional<QString>(std::int32_t id)>;

// The other-information controls, whose red colouring the window removes before the checks.
inline constexpr std::array<const char*, 5> kOtherInformationControls = {
    "EMP_CDNOTHERINC", "EMP_FOREIGNGROSS", "EMP_FOREIGNTAX", "EMP_CDNROYALTY", "EMP_ANNUITIES"};

// The checks of the recipient window's completion, in their order; the first that fails stops
// the later ones and is returned (nullopt: the record may be saved). Passing checks clear the
// person and Quebec-identifier fields that the type does not use. Whether or not one failed, the
// slip flag is set, the country code follows the country id, and the data type becomes "1".
std::optional<FieldProblem> recipientCompletionChecks(Recipient& r, Language language,
                                                      const CountryCodeOf& countryCodeOf);

} // namespace qb
