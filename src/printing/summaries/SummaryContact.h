#pragma once

#include "core/data/Payer.h"
#include "core/data/Users.h"

#include <QString>

#include <cstdint>

namespace qb {

// The contact and certification printed on a summary: the operator's when the payer says so,
// else the payer's own.
struct SummaryContact {
    QString name;
    std::int64_t phone = 0;
    QString title;

    // `op` is the current operator, or null when there is no such record.
    static SummaryContact of(const Payer& payer, const Users* op);
};

} // namespace qb
