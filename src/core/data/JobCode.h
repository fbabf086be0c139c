#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

namespace qb {

// The print and filing jobs that tag rows and print lists are keyed by.
enum TagNumber : int {
    JobTransferData = 101,
    JobAuditReport = 102,
    JobRecipientList = 103,
    JobReconciliation = 104,
    JobT1013Consent = 105,
    JobT5Summary = 106,
    JobRevCanXml = 107,
    JobRL3Summary = 108,
    JobRevQueXml = 109,
    JobPayerLabels = 110,
    JobT5Slips = 601,
    JobRL3Slips = 602,
    JobRecipientLabels = 605,
};

// Jobs above 500 print one item per recipient and build a print list.
inline bool buildsPrintList(int job)
{
    return job > 500;
}

// The title the tagging windows show; empty for an unknown code.
QString jobTitle(int job, Language language);

} // namespace qb
