#include "printing/slips/T5SlipRun.h"

namespace qb {

T5SlipPages walkT5Slips(T5SlipRun& run, const std::function<bool(const T5Slip&)>& each,
                        const std::function<std::vector<print::Page>()>& finish)
{
    T5SlipPages out;
    std::int64_t done = 0;
    while (auto slip = run.next()) {
        if (run.cancelled()) {
            out.result = T5SlipPages::Cancelled;
            return out;
        }
        const bool more = each(*slip);
        run.progress(++done, run.count);
        if (!more || (run.out && !run.out->ok()))
            break;
    }
    if (run.cancelled()) {
        out.result = T5SlipPages::Cancelled;
        return out;
    }
    out.pages = finish();
    if (run.out && !run.out->ok())
        out.result = T5SlipPages::Failed;
    return out;
}

} // namespace qb
