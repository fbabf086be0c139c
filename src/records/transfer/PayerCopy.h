#pragma once

#include "core/data/DataDictionary.h"
#include "platform/job/Job.h"
#include "platform/job/JobOutcome.h"

#include <cstdint>

namespace qb {

// What the payer copy takes when it starts: the From files as the payer and recipient files of
// `names`, the To files as their second handles (fileParent2, fileChild2), the working directory
// of the tag file, the operator whose tags of job 101 name the payers, and the language.
struct PayerCopySnapshot {
    FileNames names;
    std::int32_t user = 0;
    Language language = Language::English;
};

// The worker part of TransferWinData: each tagged payer of the From files, in the order of
// summary names then ids, is appended to the To files with all its recipients, one payer per
// transaction; the From files are only read, and both are opened before the To files.
JobOutcome payerCopy(Job& job, const PayerCopySnapshot& s);

} // namespace qb
