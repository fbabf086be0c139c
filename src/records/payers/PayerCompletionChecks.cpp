/*
 * Brings a payer's currency and country codes into line with their lookup ids, writing them into
 * the caller's record, and then reports the first address whose province and country disagree. A
 * reported problem names the controls to mark and the one to focus.
 */
#include "records/payers/PayerCompletionChecks.h"

#include "core/data/Lookup.h"
#include "core/lookup/CountryOfProvince.h"

namespace qb {

namespace {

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
    followLookupId(p.CURRENCY_CODE, p.PDL_CURRENCY, codeOf, QStringLiteral("CAD"), LookupId::CAD);
    // Both addresses are reconciled before either is reported, so the summary's code is settled
    // even when the slip's fails.
    const bool slip = reconcileCountry(p.SLIPPROV, p.SLIPCOUNTRY_CODE, p.PDL_SLIPCOUNTRY, codeOf);
    const bool summary = reconcileCountry(p.SUMPROV, p.SUMCOUNTRY_CODE, p.PDL_SUMCOUNTRY, codeOf);
    if (slip)
        return mismatch("SLIPPROV", "SLIPCOUNTRY", language);
    if (summary)
        return mismatch("SUMPROV", "SUMCOUNTRY", language);
    return std::nullopt;
}

} // namespace qb
