#pragma once

#include "core/data/DataDictionary.h"
#include "platform/job/Job.h"
#include "platform/job/JobOutcome.h"
#include "records/transfer/AppendPayer.h"

namespace qb {

// The three choices of the prior-year dialog, all on when it opens.
struct PriorYearOptions {
    bool setYear = true;         // payers of earlier years move to the current year
    bool clearAmounts = true;    // last year's amounts are cleared
    bool dropWithoutData = true; // recipients that had no federal slip are not carried
};

// What the prior-year transfer takes when it starts: the data directory's files (names) with
// last year's (fileParent080, fileChild080), the options and the language of its messages.
struct PriorYearSnapshot {
    FileNames names;
    PriorYearOptions options;
    Language language = Language::English;
};

// The worker part of TransferOldWinData: every payer of last year's file, in id order, becomes a
// new payer of the data directory with the recipients it carries, one payer per transaction.
// Both of last year's files are opened before the data directory's.
JobOutcome priorYearTransfer(Job& job, const PriorYearSnapshot& s);

// The new payer made from last year's, before it is appended: counters and options applied.
void fixPriorYearPayer(Payer& p, const Payer080& prior, const PriorYearOptions& options);

// The new recipient made from last year's: dividends recomputed at this year's rates, cleared
// or left out as the options say. Stop (with its message to `sink`) when a kept amount cannot
// be computed into its field.
Carry fixPriorYearRecipient(Recipient& r, const Recipient080& prior, const Payer080& payer,
                            const PriorYearOptions& options, Language language, MessageSink& sink);

} // namespace qb
