/*
 * Stacks bands down the page body at a cursor and opens a page only when a band needs one, so a
 * layout given no band makes no page. Starting a page draws the header; ending it draws the footer
 * and passes the page to the sink if there is one.
 */
#include "platform/print/BandLayout.h"

#include "platform/print/PageArea.h"

namespace qb::print {

BandLayout::BandLayout(Frame frame, MessageSink& sink, Language language, PageSink* out)
    : m_frame(frame), m_sink(sink), m_language(language), m_out(out), m_cursor(frame.bodyTop)
{
}

void BandLayout::setFooter(Band footer, const QString& pageNumberControl)
{
    m_footer = std::move(footer);
    m_pageNumberControl = pageNumberControl;
}

// With bodyBottom at 10000 and the cursor at 9800, a band of 200 still goes on the page and one of
// 300 starts a new one.
bool BandLayout::print(const Band& band)
{
    // A band taller than the whole body goes at the top of a page of its own rather than
    // breaking pages for ever.
    if (m_open && m_cursor + band.height() > m_frame.bodyBottom && m_cursor > m_frame.bodyTop)
        endPage();
    if (!m_open)
        startPage();
    PageArea area(m_pages.back(), m_frame.origin, m_sink, m_language);
    const bool fits = band.printOn(area, m_cursor);
    m_cursor += band.height();
    return fits;
}

void BandLayout::formFeed()
{
    if (m_open)
        endPage();
}

std::vector<Page> BandLayout::finish()
{
    formFeed();
    return std::move(m_pages);
}

void BandLayout::startPage()
{
    m_pages.emplace_back(m_frame.sheet);
    // Counted apart from m_pages, which endPage empties when pages go to a sink.
    ++m_made;
    m_open = true;
    m_cursor = m_frame.bodyTop;
    if (m_header) {
        PageArea area(m_pages.back(), m_frame.origin, m_sink, m_language);
        m_header->printOn(area, 0);
    }
}

void BandLayout::endPage()
{
    if (m_footer) {
        if (!m_pageNumberControl.isEmpty())
            m_footer->setNumber(m_pageNumberControl, pageCount());
        PageArea area(m_pages.back(), m_frame.origin, m_sink, m_language);
        m_footer->printOn(area, m_frame.footerTop);
    }
    m_open = false;
    if (m_out) {
        // After one refusal later pages are not offered any more, but they are still cleared
        // below.
        if (!m_lost && !m_out->add(std::move(m_pages.back())))
            m_lost = true;
        m_pages.clear();
    }
}

} // namespace qb::print
