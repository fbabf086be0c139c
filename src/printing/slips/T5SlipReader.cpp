/*
 * Makes slips from the print list, keeping each payer and country name it looks up so that later
 * rows do not read them again. The constructor positions the shared printOne45 file and next()
 * moves on from there, so other code must not move that file during a walk.
 */
#include "printing/slips/T5SlipReader.h"

#include "core/data/JobCode.h"

namespace qb {

T5SlipReader::T5SlipReader(DataDictionary& d, std::int32_t user) : m_d(d)
{
    // Captures this, so the reader must not be copied or moved.
    m_country = [this](std::int32_t id) {
        auto [it, added] = m_countries.try_emplace(id);
        if (added)
            if (const auto l = m_d.lookup.get(id))
                it->second = l->DESC;
        return it->second;
    };
    m_d.printOne45.clearRecord();
    m_d.printOne45.rec().USER = user;
    m_d.printOne45.rec().TAGNUMBER = static_cast<std::int16_t>(JobT5Slips);
    m_d.printOne45.set(PrintOne45::KeyPrintSeq, 2);
}

const Payer* T5SlipReader::payer(std::int32_t id)
{
    auto [it, added] = m_payers.try_emplace(id);
    if (added)
        it->second = m_d.payer.get(id);
    return it->second ? &*it->second : nullptr;
}

std::optional<T5Slip> T5SlipReader::next()
{
    while (m_d.printOne45.next()) {
        const PrintOne45 row = m_d.printOne45.rec();
        const auto r = m_d.recipient.get(row.RCPTAUTOINC);
        const Payer* p = payer(row.PAYERAUTOINC);
        // A recipient that now belongs to another payer is skipped too.
        if (!r || !p || r->PAYERAUTOINC != row.PAYERAUTOINC) {
            m_skipped.push_back(row.NAME.trimmed());
            continue;
        }
        return T5Slip{row.PAYERAUTOINC, r->NAME_01, T5SlipView::make(*r, *p, m_country),
                      p->SUMNAME};
    }
    return std::nullopt;
}

} // namespace qb
