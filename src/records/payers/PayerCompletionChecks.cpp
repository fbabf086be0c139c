/*
 * Brings codes in line with their ids, then compares provinces with countries. The payer is
 * changed in place even when a problem is returned, so the caller can show what was checked.
 */
#include "records/payers/PayerCompletionChecks.h"

#include "core/data/Lookup.h"
#include "core/lookup/CountryOfProvince.h"

namespace qb {

namespace {

// An id with no entry replaces both halves, so code and id never disagree: for the currency, an
// unknown id 0 becomes "CAD" with 155.
void followId(QString& code, std::int32_t& id, const LookupCodeOf& codeOf, const char* fallback,
              std::int32_t fallbackId)
{
    if (const auto c = codeOf(id)) {
        code = *c;
        return;
    }
    code = QString::fromLatin1(fallback);
    id = fallbackId;
}

// "L_" and the field name make the object name of the window's lookup entry, such as L_SLIPPROV.
FieldProblem mismatch(const char* province, const char* country, Language language)
{
    const QString focus = QStringLiteral("L_") + QString::fromLatin1(province);
    return {QString::fromLatin1(province), focus,
            QStringList{focus, QStringLiteral("L_") + QString::fromLatin1(country)},
            mismatchedCountryMessage(language)};
}

} // namespace

std::optional<FieldProblem> payerCompletionChecks(Payer& p, Language language,
                                                  const LookupCodeOf& codeOf)
{
    followId(p.CURRENCY_CODE, p.PDL_CURRENCY, codeOf, "CAD", LookupId::CAD);
    followId(p.SLIPCOUNTRY_CODE, p.PDL_SLIPCOUNTRY, codeOf, "CAN", LookupId::CAN);
    followId(p.SUMCOUNTRY_CODE, p.PDL_SUMCOUNTRY, codeOf, "CAN", LookupId::CAN);
    if (mismatchedCountry(p.SLIPPROV, p.SLIPCOUNTRY_CODE))
        return mismatch("SLIPPROV", "SLIPCOUNTRY", language);
    if (mismatchedCountry(p.SUMPROV, p.SUMCOUNTRY_CODE))
        return mismatch("SUMPROV", "SUMCOUNTRY", language);
    return std::nullopt;
}

} // namespace qb
