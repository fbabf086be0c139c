/*
 * Builds the message, in the given language, that the accept methods of both label and slip
 * choices show before they return nullopt.
 */
#include "printing/dialogs/RequiredCopyMessage.h"

namespace qb {

OwnMessage requiredCopyMessage(Language language)
{
    return ownMessage(language, u"Required Information Missing",
                      u"In order to print forms, you must|choose at least one copy to print.",
                      u"Renseignements requis manquants",
                      u"Vous devez choisir au moins une|copie afin d'imprimer des formulaires.",
                      MessageIcon::Exclamation);
}

} // namespace qb
