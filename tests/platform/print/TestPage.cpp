/*
 * Builds a Legal page for the print tests by drawing boxes, a shade, a line, texts and a number
 * through one PageArea, then returns it by value.
 */
#include "TestPage.h"

#include "platform/picture/Picture.h"
#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"

namespace qb::print::test {

Page testPage(QPoint offsets, MessageSink& sink)
{
    Page page(Page::Legal);
    // Every item goes through this area, so the offsets move them all together: offsets of (10,
    // -1) open it at (260, 309).
    PageArea area(page, kTestOrigin + offsets, sink, Language::English);
    area.box(QRect(0, 0, 8000, 5000), 12, QColor(242, 242, 242));
    area.shade(QRect(0, 2000, 8000, 200), QColor(233, 233, 233));
    area.box(QRect(100, 100, 3000, 1000), 10);
    area.line(QPoint(0, 1500), QPoint(8000, 1500), 20);
    area.text(QRect(200, 200, 2000, 200), QStringLiteral("Payer"), printFont(Face::Sans, 10));
    area.text(QRect(4000, 3000, 2500, 200), QStringLiteral("RECIPIENT"),
              printFont(Face::Mono, 12, true));
    area.text(QRect(500, 9000, 3000, 150), QStringLiteral("Footer"), printFont(Face::Sans, 8));
    area.number(QRect(5000, 700, 1500, 200), *Picture::parse(u"n14.2"), 123456789,
                printFont(Face::Sans, 10));
    return page;
}

} // namespace qb::print::test
