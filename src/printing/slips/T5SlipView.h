#pragma once

#include "core/data/Payer.h"
#include "core/data/Recipient.h"
#include "platform/Money.h"
#include "printing/slips/SlipAddressBlocks.h"

#include <QString>

#include <array>
#include <cstdint>

namespace qb {

// What one T5 slip prints, worked out from its recipient, the payer and the country names:
// the amounts with the pictures that print them, the codes, the other-information slots and
// the two address blocks. Every T5 slip form prints from it.
struct T5SlipView {
    using CountryName = SlipAddressBlocks::CountryName;

    struct OtherSlot {
        int box = 0; // 0: the slot prints nothing
        Money amount;
        bool operator==(const OtherSlot&) const = default;
    };

    static constexpr int OtherSlots = 3;
    static constexpr int RecipientLines = SlipAddressBlocks::RecipientLines;
    static constexpr int PayerLines = SlipAddressBlocks::PayerLines;

    QString year;
    Money box10, box11, box12, box13, box18, box24, box25, box26;
    // Interest above 999,999,999.99 prints smaller and wider to stay inside its box.
    bool wideInterest = false;
    QString interestPicture;
    QString reportCode; // "O", "A" or "C"
    std::int64_t identification = 0;
    QString identificationPicture; // a SIN below type 3, a business number from type 3
    QString recipientType;
    QString currency;
    bool showCurrency = false;
    QString transit;
    QString account;
    std::array<OtherSlot, OtherSlots> other{};
    // False when some other-information amount cannot be shown: more than three above zero,
    // or one below zero.
    bool otherComplete = true;
    std::array<QString, RecipientLines> recipient;
    std::array<QString, PayerLines> payer;
    // The plain-paper forms print a long first or second name line at 9 points.
    bool smallNameLine1 = false;
    bool smallNameLine2 = false;
    bool french = false;

    static T5SlipView make(const Recipient& r, const Payer& p, const CountryName& country);
    // The alignment test slip: every value at its widest, built over `from`.
    static T5SlipView test(const T5SlipView& from);
};

} // namespace qb
