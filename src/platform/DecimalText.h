#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

namespace qb {

// Reads an optionally signed decimal ("1,250.5", " -0.05 ") into units of 10^-maxScale, or, when
// scaleOut is given, into units of 10^-(the decimals it had), stored in *scaleOut. Thousands
// separators "," stand only between groups of three digits of the integer part. More than
// maxScale decimals, junk or a value beyond 64 bits give nullopt.
std::optional<std::int64_t> readDecimal(QStringView text, int maxScale, int* scaleOut = nullptr);

} // namespace qb
