#pragma once

#include <QString>

#include <cstdint>

namespace qb {

// How far a job got: records done of records to do, and the text it shows under the bar.
struct JobProgress {
    std::int64_t done = 0;
    std::int64_t total = 0;
    QString text;

    // Whole percent done, 0 to 100: 0 while nothing is to do, and never past 100 when the job
    // does more than it expected (a count read before it started).
    int percent() const;
};

} // namespace qb
