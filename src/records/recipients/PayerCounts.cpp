/*
 * Holds a payer's three recipient counters as one value that can be counted from a recipient,
 * added, subtracted, and read from or written to the payer record.
 */
#include "records/recipients/PayerCounts.h"

namespace qb {

PayerCounts& PayerCounts::operator+=(const PayerCounts& o)
{
    onFile += o.onFile;
    t5 += o.t5;
    r3 += o.r3;
    return *this;
}

PayerCounts PayerCounts::operator-(const PayerCounts& o) const
{
    return {onFile - o.onFile, t5 - o.t5, r3 - o.r3};
}

PayerCounts PayerCounts::operator-() const
{
    return PayerCounts{} - *this;
}

PayerCounts PayerCounts::of(const Recipient& r)
{
    const bool t5 = r.PRINT_T5 == 1;
    // An R3 slip counts only alongside a T5: PRINT_T5 0 with PRINT_R3 1 gives {1, 0, 0}.
    return {1, t5 ? 1 : 0, t5 && r.PRINT_R3 == 1 ? 1 : 0};
}

PayerCounts PayerCounts::stored(const Payer& p)
{
    return {p.NUMBERONFILE, p.NUMBERSLIPST5, p.NUMBERSLIPSR3};
}

void PayerCounts::storeInto(Payer& p) const
{
    p.NUMBERONFILE = static_cast<std::int32_t>(onFile);
    p.NUMBERSLIPST5 = static_cast<std::int32_t>(t5);
    p.NUMBERSLIPSR3 = static_cast<std::int32_t>(r3);
}

// Stops at the first counter that fails and returns false; a delta of {0, 1, 0} touches
// NUMBERSLIPST5 alone, and an all-zero one succeeds untouched.
bool addToPayerCounters(FileManager<Payer>& payers, std::int32_t payer, const PayerCounts& delta)
{
    // A counter that does not move costs no statement.
    return (delta.onFile == 0 || payers.addToCounter(payer, "NUMBERONFILE", delta.onFile)) &&
           (delta.t5 == 0 || payers.addToCounter(payer, "NUMBERSLIPST5", delta.t5)) &&
           (delta.r3 == 0 || payers.addToCounter(payer, "NUMBERSLIPSR3", delta.r3));
}

} // namespace qb
