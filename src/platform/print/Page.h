#pragma once

#include "platform/print/PageItem.h"

#include <QSize>
#include <QStringList>

#include <vector>

namespace qb::print {

// One printed sheet: its size and what is drawn on it, in thousandths of an inch.
class Page {
public:
    static constexpr QSize Letter{8500, 11000};
    static constexpr QSize Legal{8500, 14000};

    explicit Page(QSize size = Letter) : m_size(size) {}

    QSize size() const { return m_size; }
    const std::vector<PageItem>& items() const { return m_items; }
    // Built in place: a variant moved in from a temporary trips GCC 12's maybe-uninitialized.
    template <typename Item> void add(Item item)
    {
        m_items.emplace_back(std::in_place_type<Item>, std::move(item));
    }

    // The texts of the page in the order they were added: for search and tests.
    std::vector<const TextItem*> texts() const;
    // True when some text of the page holds `word`, ignoring case.
    bool contains(const QString& word) const;

private:
    QSize m_size;
    std::vector<PageItem> m_items;
};

} // namespace qb::print
