/*
 * Wraps the two number validations so that a failure also shows a message in the language in
 * force, while the caller still gets the result.
 */
#include "core/checks/IdChecks.h"

#include "core/settings/Globals.h"

namespace qb {

OwnMessage invalidIdMessage(IdKind kind, Language language)
{
    // A kind other than SinGst gets the Quebec titles; the body is shared.
    const bool sin = kind == IdKind::SinGst;
    return ownMessage(language,
                      sin ? u"SIN and GST validation" : u"Quebec identification validation",
                      u"This number is not valid.|Use zero if you can't correct it.",
                      sin ? u"Validation du NAS et de la TPS" : u"L'identification au Québec",
                      u"Ce numéro n'est pas valide.|Utilisez zéro si vous ne pouvez le corriger.");
}

void reportInvalidId(IdKind kind, MessageSink& sink)
{
    sink.show(invalidIdMessage(kind, G.Language));
}

bool checkSinGst(std::int64_t number, MessageSink& sink)
{
    // Zero passes validation, which is why the message can offer it as a way out.
    const bool ok = ValidateSinGst(number);
    if (!ok)
        reportInvalidId(IdKind::SinGst, sink);
    return ok;
}

bool checkQuebecId(std::int64_t value, MessageSink& sink)
{
    const bool ok = ValidateQuebecId(value);
    if (!ok)
        reportInvalidId(IdKind::QuebecId, sink);
    return ok;
}

} // namespace qb
