#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Band.h"
#include "platform/print/Page.h"
#include "platform/print/PageSink.h"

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

    // With `out`, each page goes to it as soon as it is ended and only the page in hand is held;
    // without, the pages are kept until finish().
    BandLayout(Frame frame, MessageSink& sink, Language language, PageSink* out = nullptr);

    void setHeader(Band header) { m_header = std::move(header); }
    // The header, to change before the band that starts the next page; nullptr when none.
    Band* header() { return m_header ? &*m_header : nullptr; }
    // `pageNumberControl`, when given, is a number control of the footer set to the page number.
    void setFooter(Band footer, const QString& pageNumberControl = QString());

    // False when a number of the band did not fit its box (reported).
    bool print(const Band& band);
    // Ends the current page: the next band starts a new one.
    void formFeed();
    // Ends the last page and hands over the pages kept (none when they went to `out`).
    std::vector<Page> finish();
    // True once `out` refused a page (reported by it): the report must stop.
    bool lost() const { return m_lost; }

    // The pages begun so far.
    int pageCount() const { return m_made; }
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
    PageSink* m_out;
    std::vector<Page> m_pages;
    int m_made = 0;
    bool m_lost = false;
    bool m_open = false;
    int m_cursor = 0;
};

} // namespace qb::print
