#pragma once

#include "core/data/Payer.h"
#include "core/lookup/CountryOfProvince.h"
#include "records/recipients/FieldProblem.h"

#include <QString>

#include <optional>

namespace qb {

// The payer window's completion. First the currency and the two country codes follow their
// lookup ids (an id the lookup file lacks gives "CAD" (155) or "CAN" (4)), so that the check sees
// the country that is saved; then no province "ZZ" may stand with Canada or the United States,
// the slip address first. The first failure is returned; nullopt: the payer may be saved.
std::optional<FieldProblem> payerCompletionChecks(Payer& p, Language language,
                                                  const LookupCodeOf& codeOf);

} // namespace qb
