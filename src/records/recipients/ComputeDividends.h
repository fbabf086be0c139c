#pragma once

#include "core/data/Recipient.h"
#include "records/recipients/FieldProblem.h"

#include <QString>

#include <optional>

namespace qb {

// Derives boxes 11, 12, 25, 26 and the Quebec boxes B and C from the actual dividends (boxes 10
// and 24) with the rates of the payer's tax year ("2010", "2011", "2012"; any other year takes
// the 2009 rates). Each result is rounded to the cent, a half cent away from zero, before a later
// step reads it. A corporation ("3") gets zeros. When a result would not fit its field, nothing
// is changed and the problem names that field, with the focus on the actual amount to correct.
std::optional<FieldProblem> computeDividends(Recipient& r, const QString& payerYear,
                                             Language language);

} // namespace qb
