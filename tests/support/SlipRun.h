#pragma once

#include "printing/slips/T5SlipRun.h"

#include <memory>
#include <vector>

namespace qb::test {

// A slip report's run over slips held in memory, in their order, reporting to `sink`.
inline T5SlipRun slipRun(std::vector<T5Slip> slips, MessageSink& sink)
{
    auto held = std::make_shared<std::vector<T5Slip>>(std::move(slips));
    auto at = std::make_shared<std::size_t>(0);
    T5SlipRun run;
    run.next = [held, at]() -> std::optional<T5Slip> {
        if (*at >= held->size())
            return std::nullopt;
        return (*held)[(*at)++];
    };
    run.count = static_cast<std::int64_t>(held->size());
    run.sink = &sink;
    return run;
}

} // namespace qb::test
