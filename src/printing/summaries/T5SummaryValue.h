#pragma once

#include "core/data/Payer.h"
#include "core/data/Recipient.h"
#include "platform/Money.h"
#include "printing/summaries/SummaryContact.h"

#include <QString>

#include <array>
#include <cstdint>

namespace qb {

// The totals of a payer's T5 slips: only recipients with a T5 slip count.
struct T5SummaryTotals {
    // The boxes of the summary, in the order of `amounts`.
    enum Box {
        DVDACTUAL_10,
        DVDTAXABLE_11,
        FEDDVDTAXCR_12,
        CDNINTEREST,
        CDNOTHERINC,
        FOREIGNGROSS,
        FOREIGNTAX,
        CDNROYALTY,
        CAPGAINS,
        ANNUITIES,
        DVDACTUAL_24,
        DVDTAXABLE_25,
        FEDDVDTAXCR_26,
        BoxCount
    };
    static const char* boxName(Box box);

    // Adds a recipient with a T5 slip; the others add nothing.
    void add(const Recipient& r);

    std::array<Money, BoxCount> amounts{};
    // Never wraps: a payer may have more slips than 16 bits hold.
    std::int64_t slips = 0;
};

// What one T5 Summary shows.
struct T5SummaryValue {
    std::int32_t payer = 0;
    QString YEAR;
    std::int64_t ACCTNUMT5 = 0;
    bool additional = false;
    QString SUMNAME, SUMADDR_01, SUMADDR_02, SUMCITY, SUMPROV, SUMPCODE;
    bool filedBefore = false;
    bool french = false;
    T5SummaryTotals totals;
    Money UNCLAIMEDAMOUNTS;
    Money UNCLAIMEDTAX;
    SummaryContact contact;
    QString reportDate;    // empty: hidden
    bool allMarks = false; // the test page shows every mark

    // `today` is the date text of the payer's run, printed whole.
    static T5SummaryValue of(const Payer& payer, const T5SummaryTotals& totals,
                             const SummaryContact& contact, const QString& today);
    // The test page: every field at its widest value, every mark shown.
    static T5SummaryValue testPage(const QString& today);
};

} // namespace qb
