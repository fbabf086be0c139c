/*
 * An id that is not found returns false before any confirmation.
 */
#include "records/payers/DeletePayer.h"

namespace qb {

bool deletePayer(DataDictionary& d, std::int32_t id)
{
    d.payer.rec().AUTOINC = id;
    return d.payer.fetch(Payer::KeyAutoInc) && d.payer.relationDelete(true);
}

} // namespace qb
