/*
 * Turns record counts into a whole percent, rounded down: 2 of 3 gives 200 / 3 = 66.
 */
#include "platform/job/JobProgress.h"

#include <algorithm>

namespace qb {

int JobProgress::percent() const
{
    if (total <= 0 || done <= 0)
        return 0;
    return static_cast<int>(std::min(done, total) * 100 / total);
}

} // namespace qb
