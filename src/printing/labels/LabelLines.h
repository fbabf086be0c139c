#pragma once

#include "core/data/Payer.h"
#include "core/data/Recipient.h"

#include <QString>

#include <array>
#include <optional>

namespace qb {

// A city and its province as the labels and the Quebec summary print them: the city clipped,
// a comma and two blanks, the province. Blank when both are blank.
QString cityProvinceLine(const QString& city, const QString& prov);

// The six lines of one label.
using LabelLines = std::array<QString, 6>;

// `country` is the description of the payer's slip country, empty when the lookup file lacks it.
LabelLines payerLabelLines(const Payer& p, const QString& country);
// `country` is the description of the recipient's country, nullopt when the lookup file lacks it.
LabelLines recipientLabelLines(const Recipient& r, const std::optional<QString>& country);

// The non-blank lines first, in their order.
LabelLines tidyLabelLines(const LabelLines& lines);

// Where the lines of a tidied label stand in its band: a line's top and whether it shows.
struct PlacedLabel {
    LabelLines lines;
    std::array<int, 6> top{};
    std::array<bool, 6> visible{};

    // Three to five lines sit centred in the label's height; one, two and six at the top.
    static PlacedLabel of(const LabelLines& tidy);
    // The test label: every line 50 "X" at its default place.
    static PlacedLabel test();
};

} // namespace qb
