#include "platform/print/BandLayout.h"
#include "platform/print/PrintFonts.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

namespace qb::print {
namespace {

const QFont kFont = printFont(Face::Sans, 8);

Band detail(int height)
{
    Band band(height);
    band.addShade(QStringLiteral("BOX1"), QRect(0, 0, 8000, height), QColor(233, 233, 233));
    band.addText(QStringLiteral("NAME"), QRect(0, 0, 3000, height), QString(), kFont);
    band.addNumber(QStringLiteral("AMOUNT"), QRect(5000, 0, 1500, height),
                   *Picture::parse(u"n14.2"), kFont);
    return band;
}

// Frame of a report: header 0..800, body 800..9500, footer at 10250, area at (250, 250).
BandLayout::Frame frame()
{
    return {Page::Letter, QPoint(250, 250), 800, 9500, 10250};
}

std::vector<int> textTops(const Page& page, const QString& prefix)
{
    std::vector<int> tops;
    for (const auto* t : page.texts())
        if (t->text.startsWith(prefix))
            tops.push_back(t->box.top());
    return tops;
}

struct BreakCase {
    int bandHeight;
    int bands;
    std::vector<int> perPage; // detail bands on each page
};

// A band goes on the next page exactly when it would pass the body's end.
TEST(BandLayout, BreaksPagesWhereTheHeightsSay)
{
    const BreakCase cases[] = {
        {250, 34, {34}},    // 800 + 34 x 250 = 9300: one page
        {250, 35, {34, 1}}, // 9300 + 250 would pass 9500
        {300, 29, {29}},    // 800 + 29 x 300 = 9500: ends on the body's end exactly
        {300, 30, {29, 1}}, {300, 87, {29, 29, 29}},
        {9000, 2, {1, 1}}, // taller than the body: one a page, never an empty page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bandHeight << " x " << c.bands);
        qb::test::RecordingSink sink;
        BandLayout layout(frame(), sink, Language::English);
        Band header(800);
        header.addText(QStringLiteral("TITLE"), QRect(0, 0, 8000, 200), QStringLiteral("Title"),
                       kFont);
        layout.setHeader(header);
        Band footer(200);
        footer.addNumber(QStringLiteral("PAGE"), QRect(0, 0, 1000, 200), *Picture::parse(u"n4"),
                         kFont);
        layout.setFooter(footer, QStringLiteral("PAGE"));
        Band row = detail(c.bandHeight);
        for (int i = 0; i < c.bands; ++i) {
            row.setText(QStringLiteral("NAME"), QStringLiteral("Row%1").arg(i));
            ASSERT_TRUE(layout.print(row));
        }
        const auto pages = layout.finish();
        ASSERT_EQ(pages.size(), c.perPage.size());
        int row0 = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const auto tops = textTops(pages[p], QStringLiteral("Row"));
            ASSERT_EQ(tops.size(), std::size_t(c.perPage[p]));
            for (std::size_t i = 0; i < tops.size(); ++i)
                EXPECT_EQ(tops[i], 250 + 800 + int(i) * c.bandHeight);
            EXPECT_EQ(pages[p].texts().front()->text, QStringLiteral("Title"));
            EXPECT_EQ(pages[p].texts().back()->text, QString::number(p + 1));
            EXPECT_EQ(pages[p].texts().back()->box.top(), 250 + 10250);
            EXPECT_EQ(pages[p].texts()[1]->text, QStringLiteral("Row%1").arg(row0));
            row0 += c.perPage[p];
        }
    }
}

// A form feed ends the page; the next band starts a new one, and a feed on no page adds none.
TEST(BandLayout, AFormFeedStartsTheNextBandOnANewPage)
{
    qb::test::RecordingSink sink;
    BandLayout layout(frame(), sink, Language::English);
    layout.formFeed();
    Band row = detail(300);
    layout.print(row);
    layout.formFeed();
    layout.formFeed();
    layout.print(row);
    EXPECT_EQ(layout.cursor(), 800 + 300);
    EXPECT_EQ(layout.finish().size(), 2u);
}

// Controls are hidden and re-fonted per row; a number too wide is reported and the rest drawn.
TEST(BandLayout, ControlsAreHiddenOrRefontedPerRow)
{
    qb::test::RecordingSink sink;
    BandLayout layout(frame(), sink, Language::English);
    Band row = detail(200);
    for (int i = 1; i <= 4; ++i) {
        row.setVisible(QStringLiteral("BOX1"), i % 4 == 0);
        row.setFont(QStringLiteral("NAME"), printFont(Face::Sans, 8, i == 2));
        row.setText(QStringLiteral("NAME"), QStringLiteral("Row%1").arg(i));
        row.setNumber(QStringLiteral("AMOUNT"), i == 3 ? 99999999999999 : i * 100);
        EXPECT_EQ(layout.print(row), i != 3);
    }
    const auto pages = layout.finish();
    ASSERT_EQ(pages.size(), 1u);
    int shades = 0;
    for (const auto& item : pages[0].items())
        if (const auto* b = std::get_if<BoxItem>(&item)) {
            ++shades;
            EXPECT_EQ(b->box.top(), 250 + 800 + 3 * 200);
        }
    EXPECT_EQ(shades, 1);
    const auto texts = pages[0].texts();
    ASSERT_EQ(texts.size(), 7u); // four names, three amounts
    EXPECT_FALSE(texts[0]->font.bold());
    EXPECT_TRUE(texts[2]->font.bold());
    EXPECT_EQ(sink.own().size(), 1u);
}

} // namespace
} // namespace qb::print
