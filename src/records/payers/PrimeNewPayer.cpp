/*
 * Sets defaults first and lets the province rule correct them.
 */
#include "records/payers/PrimeNewPayer.h"

#include "core/settings/Globals.h"
#include "records/payers/CopySlipToSummary.h"
#include "records/payers/PayerProvinceRule.h"

namespace qb {

void primeNewPayer(Payer& p, FileManager<Lookup>& lookup)
{
    p.YEAR = Globals::CurrentTaxYear;
    p.SLIPPROV = p.SUMPROV = G.DEFAULTPROV;
    p.PDL_SLIPPROV = p.PDL_SUMPROV = G.DEFAULTPROVPDL;
    // Set before the rule runs, because with province "ZZ" the rule leaves the country alone and
    // this default is what remains.
    p.SLIPCOUNTRY_CODE = p.SUMCOUNTRY_CODE = G.DEFAULTCOUNTRY;
    p.PDL_SLIPCOUNTRY = p.PDL_SUMCOUNTRY = G.DEFAULTCOUNTRYPDL;
    // A new payer's summary follows its slip province.
    applyProvinceRule(p, PayerSide::Slip, lookup);
    copySlipProvinceToSummary(p);
    applyProvinceRule(p, PayerSide::Summary, lookup);

    lookup.clearRecord();
    lookup.rec().TOPIC = LookupTopic::Currency;
    lookup.rec().ABBREVIATION = QStringLiteral("CAD");
    // A missing entry is no error: the currency keeps the file's initial value.
    if (lookup.tryFetch(Lookup::Key_Code)) {
        p.CURRENCY_CODE = QStringLiteral("CAD");
        p.PDL_CURRENCY = lookup.rec().AUTOINC;
    }
}

} // namespace qb
