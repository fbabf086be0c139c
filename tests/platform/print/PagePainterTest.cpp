// Texts are laid out once and drawn as glyphs: each must land where QPainter::drawText puts it.
#include "platform/print/PagePainter.h"
#include "platform/print/PrintFonts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace qb::print {
namespace {

constexpr int kDpi = 300;

// An area of 3 by 1 inches, 900 x 300 dots. The resolution has to be set on the image, because Qt
// turns point sizes into dots with it.
QImage blank()
{
    QImage image(kDpi * 3, kDpi, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(kDpi / 0.0254)));
    image.fill(Qt::white);
    return image;
}

// The smallest rectangle holding every dot darker than mid grey.
QRect ink(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so an image without dark dots gives an
    // empty result.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(PagePainter, TextsLandWhereDrawTextPutsThem)
{
    // In thousandths of an inch; at 300 dpi it covers dots 60 to 660 across and 60 to 180 down,
    // well inside the image.
    const QRect box(200, 200, 2000, 400);
    const struct {
        const char* name;
        QString text;
        QFont font;
        Qt::Alignment alignment;
    } cases[] = {
        {"left top", QStringLiteral("Recipient's name"), printFont(Face::Mono, 10),
         Qt::AlignLeft | Qt::AlignTop},
        {"right middle", QStringLiteral("1,234,567.89"), printFont(Face::Mono, 10),
         Qt::AlignRight | Qt::AlignVCenter},
        {"right with blanks", QStringLiteral("12.50   "), printFont(Face::Mono, 10),
         Qt::AlignRight | Qt::AlignVCenter},
        {"centre bottom", QStringLiteral("X"), printFont(Face::Sans, 12, true),
         Qt::AlignHCenter | Qt::AlignBottom},
        {"a caption sized in mils", QStringLiteral("Statement of Investment Income"),
         printFontOfEm(Face::Sans, 80, true), Qt::AlignLeft | Qt::AlignTop},
        {"accents", QStringLiteral("À retourner avec le T5 Sommaire"),
         printFontOfEm(Face::Sans, 55), Qt::AlignHCenter | Qt::AlignTop},
        {"two lines", QStringLiteral("First\nSecond"), printFont(Face::Sans, 8),
         Qt::AlignLeft | Qt::AlignTop},
        {"a sign of another font", QStringLiteral("Paid ✓"), printFont(Face::Sans, 10),
         Qt::AlignLeft | Qt::AlignTop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected = blank();
        {
            // The painter has to be gone before the image is read, hence the block.
            QPainter p(&expected);
            p.setRenderHint(QPainter::Antialiasing);
            QFont font = c.font;
            // pixelSize() is -1 for a font set in points. Otherwise it holds the em in thousandths
            // of an inch, which drawText would take for dots: 80 becomes 80 x 72 / 1000 = 5.76
            // points, or 24 dots at 300 dpi.
            if (font.pixelSize() > 0)
                font.setPointSizeF(font.pixelSize() * 72.0 / 1000.0);
            p.setFont(font);
            p.setPen(Qt::black);
            const double s = kDpi / 1000.0;
            p.drawText(QRectF(box.x() * s, box.y() * s, box.width() * s, box.height() * s),
                       int(c.alignment) | Qt::TextDontClip, c.text);
        }
        Page page;
        page.add(TextItem{box, c.text, c.font, c.alignment});
        // Drawn by drawText when first seen, then laid out and kept, then from what was kept.
        for (int time = 0; time < 3; ++time) {
            QImage drawn = blank();
            {
                QPainter p(&drawn);
                paintPage(p, page);
            }
            const QRect want = ink(expected), got = ink(drawn);
            // Two empty rectangles would agree on every edge and pass without any text drawn.
            ASSERT_FALSE(want.isEmpty());
            // Glyphs stand on whole dots: half a dot from drawText's place at most, each edge.
            EXPECT_LE(std::abs(got.left() - want.left()), 1) << time;
            EXPECT_LE(std::abs(got.right() - want.right()), 1) << time;
            EXPECT_LE(std::abs(got.top() - want.top()), 1) << time;
            EXPECT_LE(std::abs(got.bottom() - want.bottom()), 1) << time;
        }
    }
}

// Jobs paint on worker threads at once, over the same kept layouts.
TEST(PagePainter, ThreadsPaintingAtOnceDrawTheSamePage)
{
    Page page;
    // Four captions to a row and 50 rows of 18. The last row ends at 50 + 49 x 18 + 18 = 950 and
    // the last column at 2850, so all of them lie on the 3000 x 1000 image.
    for (int i = 0; i < 200; ++i)
        page.add(TextItem{QRect(100 + (i % 4) * 700, 50 + (i / 4) * 18, 650, 18),
                          QStringLiteral("Caption %1 of the form").arg(i),
                          printFontOfEm(Face::Sans, 14, i % 3 == 0), Qt::AlignLeft | Qt::AlignTop});
    // Each call has its own image and painter; the page is shared and only read.
    const auto painted = [&page] {
        QImage image = blank();
        QPainter p(&image);
        paintPage(p, page);
        // Ends the painting before the image is returned, while the painter object still exists.
        p.end();
        return image;
    };
    QImage expected;
    // The first pass draws with drawText, which may differ by a dot from kept glyphs. The third
    // image comes from the kept layouts, as the threads' images do, so they can be compared
    // exactly.
    for (int time = 0; time < 3; ++time)
        expected = painted();
    // One count for each thread, which writes to no other, so no lock is needed.
    std::vector<int> differing(4, 0);
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it while the threads run.
    for (std::size_t t = 0; t < differing.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i)
                if (painted() != expected)
                    ++differing[t];
        });
    // Joined before the counts are read, and before the threads are destroyed: destroying a thread
    // not yet joined ends the program.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(differing, std::vector<int>(4, 0));
}

} // namespace
} // namespace qb::print
