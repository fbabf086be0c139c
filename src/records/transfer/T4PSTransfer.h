#pragma once

#include "core/data/DataDictionary.h"
#include "platform/job/Job.h"
#include "platform/job/JobOutcome.h"

namespace qb {

// What the T4PS transfer takes when it starts: the data directory's files with the T4PS
// program's (fileParentT4PS, fileChildT4PS), and the language of its messages.
struct T4PSSnapshot {
    FileNames names;
    Language language = Language::English;
};

// The worker part of TransferT4PSData: every T4PS payer, in id order, becomes a new payer with
// its employees as recipients, one payer per transaction. Missing T4PS files are created empty
// in their directory, and then nothing is transferred (nor written to the data directory).
JobOutcome t4psTransfer(Job& job, const T4PSSnapshot& s);

// The new payer made from a T4PS payer, and the new recipient from one of its employees, after
// copying by names: names, addresses and ids come over, no amount and no slip.
void fixT4PSPayer(Payer& p, const PayerT4PS& source);
void fixT4PSEmployee(Recipient& r);

} // namespace qb
