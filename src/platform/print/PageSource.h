#pragma once

#include "platform/print/Page.h"

#include <cstddef>
#include <optional>

namespace qb::print {

// Pages to draw, read one at a time: a job of a million slips never holds them all.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual std::size_t count() const = 0;
    // Page `index` (from 0, below count()); none when it cannot be read back (reported).
    virtual std::optional<Page> page(std::size_t index) const = 0;
};

} // namespace qb::print
