/*
 * Settles a recipient record before it is saved and finds the first value the user must correct.
 * The country is reconciled first, but a mismatch is judged only after the amount checks.
 * runChecks both tests and edits: once SIN_1 has passed, it clears what the type does not use, so
 * a record that failed earlier still holds those fields. The slip flag and the data type are set
 * last in either case, and the caller's own record carries the changes.
 */
#include "records/recipients/RecipientCompletionChecks.h"

#include "core/checks/IdChecks.h"
#include "core/data/Lookup.h"
#include "core/lookup/CountryOfProvince.h"
#include "platform/Text.h"
#include "records/recipients/ApplySlipFlag.h"
#include "records/recipients/RecipientType.h"

#include <algorithm>

namespace qb {

namespace {

FieldProblem problem(const char* field, const char* focus, QStringList red, Language language,
                     const char16_t* textEnglish, const char16_t* textFrench)
{
    return {QString::fromLatin1(field), QString::fromLatin1(focus), std::move(red),
            ownMessage(language, u"ERROR requiring correction", textEnglish,
                       u"ERREUR - Correction requise", textFrench, MessageIcon::Question)};
}

FieldProblem badSin(const char* field, Language language)
{
    // The control's name is derived from the field's: "SIN_1" gives "EMP_SIN_1". No control turns
    // red.
    return {QString::fromLatin1(field),
            QStringLiteral("EMP_") + QString::fromLatin1(field),
            {},
            invalidIdMessage(IdKind::SinGst, language)};
}

// Checks 1 to 8; the first failure ends them. `mismatched`: the province and country as saved.
std::optional<FieldProblem> runChecks(Recipient& r, Language language, bool mismatched)
{
    // A blank type is 0 and passes the comparisons below like an individual: SIN_1 is checked, the
    // second person and QUEOTHERID are cleared.
    const int type = recipientType(r);
    if (r.FOREIGNTAX > r.FOREIGNGROSS)
        return problem("FOREIGNGROSS", "EMP_FOREIGNGROSS", {"EMP_FOREIGNGROSS", "EMP_FOREIGNTAX"},
                       language, u"Foreign tax exceeds gross income",
                       u"L'impôt excède les revenus étrangers.");
    // Capital gains dividends are not other information.
    const Money other[] = {r.CDNOTHERINC, r.FOREIGNGROSS, r.FOREIGNTAX, r.CDNROYALTY, r.ANNUITIES};
    // Foreign income and its tax count as two. Other income 10, foreign 50, foreign tax 5 and
    // royalties 1 make four, which is refused; without the royalties the three pass.
    if (std::count_if(std::begin(other), std::end(other), [](Money m) { return m > Money(); }) >
        3) {
        QStringList red;
        for (const char* control : kOtherInformationControls)
            red << QString::fromLatin1(control);
        return problem("CDNOTHERINC", "EMP_CDNOTHERINC", red, language,
                       u"A maximum of three, please.", u"Un maximum de trois, SVP.");
    }
    if (mismatched)
        return FieldProblem{QStringLiteral("PROV"),
                            QStringLiteral("L_PROV"),
                            {QStringLiteral("L_PROV"), QStringLiteral("L_COUNTRY")},
                            mismatchedCountryMessage(language)};
    // Box 22 of an individual, joint account or corporation; a trust's or government's number
    // goes unchecked.
    if (type < 4 && !ValidateSinGst(r.SIN_1))
        return badSin("SIN_1", language);
    // Clearing comes before the SIN_2 check, so a number left over from a former joint account
    // cannot stop the save.
    if (type != 2) {
        r.SIN_2 = 0;
        r.SURNAME_2.clear();
        r.GIVEN_2.clear();
        r.INITIAL_2.clear();
    }
    if (!ValidateSinGst(r.SIN_2))
        return badSin("SIN_2", language);
    if (type > 2) {
        r.SURNAME_1.clear();
        r.GIVEN_1.clear();
        r.INITIAL_1.clear();
    }
    if (type < 3)
        r.QUEOTHERID.clear();
    return std::nullopt;
}

} // namespace

std::optional<FieldProblem> recipientCompletionChecks(Recipient& r, Language language,
                                                      const LookupCodeOf& countryCodeOf)
{
    const bool mismatched = reconcileCountry(r.PROV, r.COUNTRY_CODE, r.PDL_COUNTRY, countryCodeOf);
    auto failed = runChecks(r, language, mismatched);
    // Runs after the clearing, on the record as it will be handed back.
    applySlipFlag(r);
    r.DATATYPE = QStringLiteral("1");
    return failed;
}

} // namespace qb
