#pragma once

#include "core/data/DataDictionary.h"
#include "records/recipients/PayerTotals.h"

#include <cstdint>
#include <functional>

namespace qb {

// Reads one payer's recipients once, in entry order, totals them for a mode and puts the
// recount into the payer's three counters. Only those three fields are written, and only while
// they still hold what they held when the reading began: a recipient saved meanwhile moved
// them, and then the recount may have missed it (message 7; the counters stay as they are).
class RecountPayer {
public:
    enum class Result { Saved, NotSaved, Cancelled, NoPayer };
    // Told records done of records expected between records; false stops the reading.
    using Step = std::function<bool(std::int64_t done, std::int64_t expected)>;

    // The recipient and payer files of `dictionary` must be open.
    RecountPayer(DataDictionary& dictionary, std::int32_t payer, TotalsMode mode,
                 Language language);

    Result run(const Step& step = {});
    const PayerTotals& totals() const { return m_totals; }

private:
    DataDictionary& m_d;
    std::int32_t m_payer;
    TotalsMode m_mode;
    Language m_language;
    PayerTotals m_totals;
};

} // namespace qb
