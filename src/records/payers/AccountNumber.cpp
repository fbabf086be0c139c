#include "records/payers/AccountNumber.h"

#include "core/checks/IdChecks.h"

namespace qb {

bool checkAccountNumber(std::int64_t account, MessageSink& sink)
{
    // The last four digits are the program account ("RZ0001").
    return checkSinGst(account / 10000, sink);
}

} // namespace qb
