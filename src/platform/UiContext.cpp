/*
 * Holds the single UiContext, built on the first call.
 */
#include "platform/UiContext.h"

namespace qb {

UiContext& uiContext()
{
    static UiContext c;
    return c;
}

} // namespace qb
