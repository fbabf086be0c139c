#pragma once

#include "core/data/Payer.h"
#include "core/data/Recipient.h"
#include "core/data/Transmitter.h"
#include "platform/Money.h"
#include "printing/summaries/SummaryContact.h"

#include <QString>

#include <array>
#include <cstdint>

namespace qb {

// The totals of a payer's RL-3 slips: only recipients with both slips count, and a
// corporation's actual dividends go to other income.
struct R3SummaryTotals {
    enum Box {
        DVDACTUAL_24,
        DVDACTUAL_10,
        DVDTAXABLE,
        QUEDVDTAXCR,
        CDNINTEREST,
        CDNOTHERINC,
        FOREIGNGROSS,
        FOREIGNTAX,
        CDNROYALTY,
        CAPGAINS,
        ANNUITIES,
        BoxCount
    };
    static const char* boxName(Box box);

    void add(const Recipient& r);
    // Boxes A to J: the sum that the investment income adds the amounts not filed to.
    Money boxesAJ() const;

    std::array<Money, BoxCount> amounts{};
    std::int64_t slips = 0;
};

// Two lines of a name or an address: a lone first line moves to the second.
struct TwoLines {
    QString first;
    QString second;
    // The second line stands at the first line's place when both lines are filled.
    bool secondIndented = false;

    static TwoLines of(const QString& line1, const QString& line2);
};

// What one RL-3 summary shows.
struct R3SummaryValue {
    std::int32_t payer = 0;
    QString YEAR;
    QString summaryType; // "0", "1", "2" or a blank
    std::int64_t QUEENTERPRISENUM = 0;
    std::int64_t QUEIDENTIFIER = 0;
    QString QUEBRANCHNUMBER;
    TwoLines payerName, payerAddress;
    QString payerCityProv;
    QString SLIPPCODE;
    R3SummaryTotals totals;
    Money QUENOTFILED, UNCLAIMEDAMOUNTS, QUEUNCLAIMEDTAX;
    Money investmentIncome;
    SummaryContact contact;
    QString reportDate; // empty: hidden
    bool french = false;
    // Internet filers show the transmitter block and the count at its right-hand place.
    bool internet = false;
    Transmitter transmitter;
    TwoLines transName, transAddress;
    QString transCityProv;

    // `transmitter` is record 1, blank when there is none.
    static R3SummaryValue of(const Payer& payer, const R3SummaryTotals& totals,
                             const SummaryContact& contact, const Transmitter& transmitter,
                             const QString& today);
    static QString summaryTypeOf(const Payer& payer);
};

} // namespace qb
