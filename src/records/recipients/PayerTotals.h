#pragma once

#include "core/data/Recipient.h"
#include "platform/Money.h"
#include "records/recipients/PayerCounts.h"

#include <QStringList>

namespace qb {

// Which slips the totals add up: the federal T5 slips or the Quebec RL-3 slips.
enum class TotalsMode { Federal = 0, Quebec = 1 };

// The totals of one payer's recipients for a mode, and the counters recounted from them.
struct PayerTotals {
    PayerCounts counts; // every recipient read, whatever the mode
    Money notEligible;
    Money eligible;
    Money taxable;
    Money credit;
    Money interest;
    Money otherIncome;
    Money foreignIncome;
    Money foreignTax;
    Money royalties;
    Money capitalGains;
    Money annuities;

    // Counts the recipient, and adds its amounts when it has the mode's slip. In the Quebec
    // totals a corporation's dividends are other income.
    void add(const Recipient& r, TotalsMode mode);
    // The slips of the mode: T5 slips, or RL-3 slips (which need a T5 slip too).
    std::int64_t slips(TotalsMode mode) const;
    // What the user reads at the end, one prompt and value a line, columns aligned.
    QStringList lines(TotalsMode mode, Language language) const;
};

} // namespace qb
