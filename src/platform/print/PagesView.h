#pragma once

#include "platform/print/PageSource.h"

#include <vector>

namespace qb::print {

// Pages of a vector that outlives the view, read as a source.
class PagesView : public PageSource {
public:
    explicit PagesView(const std::vector<Page>& pages) : m_pages(pages) {}

    std::size_t count() const override { return m_pages.size(); }
    std::optional<Page> page(std::size_t index) const override { return m_pages.at(index); }

private:
    const std::vector<Page>& m_pages;
};

} // namespace qb::print
