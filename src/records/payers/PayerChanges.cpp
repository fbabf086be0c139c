/*
 * Sends payer counter changes through one shared object, created on first use.
 */
#include "records/payers/PayerChanges.h"

namespace qb {

PayerChanges& PayerChanges::instance()
{
    static PayerChanges changes;
    return changes;
}

void PayerChanges::countersMoved(std::int32_t payer)
{
    emit instance().countersChanged(payer);
}

} // namespace qb
