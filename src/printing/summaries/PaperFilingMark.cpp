#include "printing/summaries/PaperFilingMark.h"

namespace qb {

int PaperFilingMark::mark(FileManager<Payer>& payers, const std::vector<std::int32_t>& ids) const
{
    int marked = 0;
    for (const std::int32_t id : ids) {
        // Read now, not when the run started: the condition is on the method alone.
        const std::optional<Payer> now = payers.get(id);
        if (!now || (*now).*m_method != u"1")
            continue;
        Payer done = *now;
        done.*m_method = QStringLiteral("2");
        if (payers.update(*now, done))
            ++marked;
    }
    return marked;
}

} // namespace qb
