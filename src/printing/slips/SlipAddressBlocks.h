#pragma once

#include "core/data/Payer.h"
#include "core/data/Recipient.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace qb {

// The recipient's and the payer's name-and-address blocks of one slip. T5 and RL-3 slips
// build them alike; they differ only in which block, if any, starts one line lower.
struct SlipAddressBlocks {
    // The description of a country's lookup id; empty when the id is not in the lookup file.
    using CountryName = std::function<QString(std::int32_t id)>;

    static constexpr int RecipientLines = 6;
    static constexpr int PayerLines = 5;

    // The block that starts one line lower when it ends with blank lines.
    enum class Lower { Recipient, Payer, Neither };

    std::array<QString, RecipientLines> recipient;
    // The payer's six lines fitted to the form's five: done once, so a payer's postal code
    // never prints twice.
    std::array<QString, PayerLines> payer;
    // A first or second recipient name line too long for the form's name font.
    bool longNameLine1 = false;
    bool longNameLine2 = false;

    static SlipAddressBlocks make(const Recipient& r, const Payer& p, const CountryName& country,
                                  Lower lower);
};

} // namespace qb
