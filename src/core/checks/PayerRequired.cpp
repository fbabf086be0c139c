/*
 * Builds the bilingual message for a missing payer selection and returns it; showing it is left to
 * the caller.
 */
#include "core/checks/PayerRequired.h"

namespace qb {

OwnMessage payerRequiredMessage(Language language)
{
    return ownMessage(
        language, u"Payer Required",
        u"Before you can proceed,|you must select a payer.|See the menu item  Browse -- Payer.",
        u"Payeur requis",
        u"Avant de procéder,|vous devez choisir un payeur.|Voir le point du menu Parcourir -- "
        u"Payeur.");
}

} // namespace qb
