/*
 * Checks what a page holds before anything is painted: where each item lies and what a number's
 * text becomes. The offsets test builds the same page once for each pair of offsets and compares
 * its items, in the order they are kept, with the origin plus the offsets. The number test draws
 * into an empty page through a PageArea and looks at page and sink together: either the text is on
 * the page and the sink is empty, or the page is empty and the sink has one message. Positions and
 * widths are in thousandths of an inch.
 */
#include "TestPage.h"

#include "platform/picture/Picture.h"
#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

namespace qb::print {
namespace {

using test::kTestOrigin;
using test::testPage;

struct OffsetCase {
    QPoint offsets;
};

class TestPageOffsets : public ::testing::TestWithParam<OffsetCase> {};

// Every item lands at its declared place + the area's origin + the alignment offsets, exactly.
TEST_P(TestPageOffsets, EachItemIsMovedByTheOffsetsToTheThousandth)
{
    qb::test::RecordingSink sink;
    const QPoint o = kTestOrigin + GetParam().offsets;
    const Page page = testPage(GetParam().offsets, sink);
    // Stops here on another count, since the fixed indexes below would run past the end.
    ASSERT_EQ(page.items().size(), 8u);
    EXPECT_EQ(page.size(), QSize(8500, 14000));

    // std::get throws when the item is of another kind, so these lines check the order of the
    // items as well as their values.
    const auto& framed = std::get<BoxItem>(page.items()[0]);
    EXPECT_EQ(framed.box, QRect(o.x(), o.y(), 8000, 5000));
    EXPECT_EQ(framed.width, 12);
    EXPECT_EQ(framed.fill, QColor(242, 242, 242));
    const auto& shade = std::get<BoxItem>(page.items()[1]);
    EXPECT_EQ(shade.box, QRect(o.x(), o.y() + 2000, 8000, 200));
    EXPECT_EQ(shade.width, 0);
    EXPECT_EQ(shade.fill, QColor(233, 233, 233));
    const auto& box = std::get<BoxItem>(page.items()[2]);
    EXPECT_EQ(box.box, QRect(o.x() + 100, o.y() + 100, 3000, 1000));
    EXPECT_FALSE(box.fill.has_value());
    const auto& line = std::get<LineItem>(page.items()[3]);
    // QLine takes two end points where QRect takes a width, so the 8000 is added to o.x() for the
    // right end.
    EXPECT_EQ(line.line, QLine(o.x(), o.y() + 1500, o.x() + 8000, o.y() + 1500));
    EXPECT_EQ(line.width, 20);

    const auto texts = page.texts();
    // texts() leaves out boxes and lines, so its indexes start again at 0.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->box, QRect(o.x() + 200, o.y() + 200, 2000, 200));
    EXPECT_EQ(texts[0]->font.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(texts[1]->box, QRect(o.x() + 4000, o.y() + 3000, 2500, 200));
    EXPECT_EQ(texts[1]->font.family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(texts[1]->font.bold());
    EXPECT_EQ(texts[2]->box, QRect(o.x() + 500, o.y() + 9000, 3000, 150));
    EXPECT_EQ(texts[3]->box, QRect(o.x() + 5000, o.y() + 700, 1500, 200));
    EXPECT_EQ(texts[3]->text, QStringLiteral("1,234,567.89"));
    EXPECT_EQ(texts[3]->alignment, Qt::AlignRight | Qt::AlignTop);
    EXPECT_TRUE(sink.own().empty());
}

// No shift, mixed signs, both negative, and a whole inch each way.
INSTANTIATE_TEST_SUITE_P(Offsets, TestPageOffsets,
                         ::testing::Values(OffsetCase{{0, 0}}, OffsetCase{{120, -45}},
                                           OffsetCase{{-250, -198}}, OffsetCase{{1000, 1000}}));

struct NumberCase {
    const char* picture;
    // Counted in the picture's last decimal: with n14.2, 123456789 prints as 1,234,567.89 and -5
    // as -0.05.
    std::int64_t units;
    int boxWidth;
    const char* printed; // nullptr: reported and left out
};

// A number is printed whole or not at all: too wide for its picture or for its box is reported.
TEST(PageAreaNumber, ANumberThatDoesNotFitIsReportedNeverCut)
{
    // 1000000 has seven digits, one more than n6 takes. The zero under n4B prints as an empty
    // text, and that counts as printed: the page still gets its item.
    const NumberCase cases[] = {
        {"n14.2", 123456789, 1500, "1,234,567.89"},
        {"n14.2", -5, 1500, "-0.05"},
        {"n6", 1000000, 1500, nullptr},     // wider than the picture
        {"n14.2", 123456789, 500, nullptr}, // fits the picture, not the box
        {"n4B", 0, 100, ""},
    };
    for (const auto& c : cases) {
        qb::test::RecordingSink sink;
        Page page;
        PageArea area(page, QPoint(250, 250), sink, Language::English);
        const bool printed = area.number(QRect(0, 0, c.boxWidth, 200),
                                         *Picture::parse(QString::fromLatin1(c.picture)), c.units,
                                         printFont(Face::Sans, 10));
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(printed, c.printed != nullptr);
        if (c.printed) {
            ASSERT_EQ(page.texts().size(), 1u);
            EXPECT_EQ(page.texts()[0]->text, QString::fromLatin1(c.printed));
            EXPECT_TRUE(sink.own().empty());
        } else {
            EXPECT_TRUE(page.items().empty());
            ASSERT_EQ(sink.own().size(), 1u);
            EXPECT_EQ(sink.own()[0].title, QStringLiteral("Number too wide"));
        }
    }
}

// Widths are measured in thousandths of an inch: a 10-point Liberation Sans "M" is 0.833 em.
TEST(PrintFonts, WidthsAreInThousandthsOfAnInch)
{
    // 10 points are 10/72 inch, or 138.9 thousandths. The M is 0.833 x 138.9 = 115.7, and the five
    // mono characters are 5 x 0.6 x 138.9 = 416.7.
    EXPECT_NEAR(textWidth(printFont(Face::Sans, 10), QStringLiteral("M")), 116, 1);
    // Mono: every character is 0.6 em.
    EXPECT_NEAR(textWidth(printFont(Face::Mono, 10), QStringLiteral("iiiii")), 417, 1);
}

} // namespace
} // namespace qb::print
