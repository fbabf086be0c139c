#pragma once

#include "core/data/Payer.h"
#include "core/data/Recipient.h"
#include "platform/store/FileManager.h"

#include <cstdint>

namespace qb {

// The payer's three counters, or what recipients add to them: recipients on file
// (NUMBERONFILE), those with a T5 slip (NUMBERSLIPST5), and those with a T5 slip and an RL-3
// slip (NUMBERSLIPSR3).
struct PayerCounts {
    std::int64_t onFile = 0;
    std::int64_t t5 = 0;
    std::int64_t r3 = 0;

    PayerCounts& operator+=(const PayerCounts& o);
    PayerCounts operator-(const PayerCounts& o) const;
    PayerCounts operator-() const;
    bool operator==(const PayerCounts&) const = default;

    // What one recipient counts for: on file, a T5 slip when PRINT_T5 is 1, and an RL-3 slip
    // only beside a T5 slip.
    static PayerCounts of(const Recipient& r);
    // The counters a payer record holds.
    static PayerCounts stored(const Payer& p);
    // Writes these counters into a payer record.
    void storeInto(Payer& p) const;
};

// Moves the payer's counters by `delta` where they are stored, in the caller's transaction;
// false, having reported why, when one could not move.
bool addToPayerCounters(FileManager<Payer>& payers, std::int32_t payer, const PayerCounts& delta);

} // namespace qb
