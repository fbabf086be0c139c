/*
 * Keeps finished pages in a vector and gives them back by index as copies, so reading a page
 * leaves the list unchanged; adding cannot be refused here, and take() moves the whole vector out,
 * leaving the list empty.
 */
#pragma once

#include "platform/print/PageSink.h"
#include "platform/print/PageSource.h"

#include <vector>

namespace qb::print {

// Pages held in memory: a few pages, or a test's.
class PageList : public PageSource, public PageSink {
public:
    PageList() = default;
    explicit PageList(std::vector<Page> pages) : m_pages(std::move(pages)) {}

    std::size_t count() const override { return m_pages.size(); }
    // An index not below count() throws std::out_of_range instead of giving none.
    std::optional<Page> page(std::size_t index) const override { return m_pages.at(index); }
    bool add(Page&& page) override
    {
        m_pages.push_back(std::move(page));
        return true;
    }
    bool ok() const override { return true; }

    const std::vector<Page>& pages() const { return m_pages; }
    std::vector<Page> take() { return std::move(m_pages); }

private:
    std::vector<Page> m_pages;
};

} // namespace qb::print
