#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Band.h"
#include "platform/print/Page.h"

#include <QPoint>
#include <QSize>

#include <optional>
#include <vector>

namespace qb {
class MessageSink;
}

namespace qb::print {

// Lays bands out on pages: a header at the top of each page, the detail bands one below the
// other in the body, a page break before a band that would pass the body's end, a footer at a
// fixed place on every page. Positions are relative to the area's origin (declared origin +
// alignment offsets).
class BandLayout {
public:
    struct Frame {
        QSize sheet = Page::Letter;
        QPoint origin;
        int bodyTop = 0;    // where the first detail band of a page starts
        int bodyBottom = 0; // no detail band goes past it
        int footerTop = 0;  // where the footer is printed
    };

    BandLayout(Frame frame, MessageSink& sink, Language language);

    void setHeader(Band header) { m_header = std::move(header); }
    // The header, to change before the band that starts the next page; nullptr when none.
    Band* header() { return m_header ? &*m_header : nullptr; }
    // `pageNumberControl`, when given, is a number control of the footer set to the page number.
    void setFooter(Band footer, const QString& pageNumberControl = QString());

    // False when a number of the band did not fit its box (reported).
    bool print(const Band& band);
    // Ends the current page: the next band starts a new one.
    void formFeed();
    // Ends the last page and hands over every page.
    std::vector<Page> finish();

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // Where the next band would start on the current page.
    int cursor() const { return m_cursor; }

private:
    void startPage();
    void endPage();

    Frame m_frame;
    MessageSink& m_sink;
    Language m_language;
    std::optional<Band> m_header;
    std::optional<Band> m_footer;
    QString m_pageNumberControl;
    std::vector<Page> m_pages;
    bool m_open = false;
    int m_cursor = 0;
};

} // namespace qb::print
