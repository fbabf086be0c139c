#pragma once

#include "core/data/DataDictionary.h"
#include "printing/slips/T5Slip.h"

#include <QStringList>

#include <optional>
#include <unordered_map>

namespace qb {

// Walks an operator's T5 slip print list in print order and makes each row's slip from its
// recipient (found by id), its payer and the country names of the lookup file. A row whose
// recipient or payer no longer exists is skipped and named in skipped().
class T5SlipReader {
public:
    T5SlipReader(DataDictionary& d, std::int32_t user);

    std::optional<T5Slip> next();
    const QStringList& skipped() const { return m_skipped; }

private:
    const Payer* payer(std::int32_t id);

    DataDictionary& m_d;
    std::unordered_map<std::int32_t, std::optional<Payer>> m_payers;
    std::unordered_map<std::int32_t, QString> m_countries;
    T5SlipView::CountryName m_country;
    QStringList m_skipped;
};

} // namespace qb
