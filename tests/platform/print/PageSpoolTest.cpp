/*
 * Writes pages to a PageSpool and compares what it reads back, item by item, with pages held in
 * memory. The pages come ready made or streamed from a BandLayout that uses the spool as its
 * PageSink. The last test fills the disk under an open spool and checks that the layout stops with
 * a single message.
 */
#include "platform/print/PageSpool.h"
#include "platform/print/BandLayout.h"
#include "platform/print/PrintFonts.h"
#include "platform/print/TestPage.h"
#include "support/RecordingSink.h"
#include "support/SmallDisk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb::print {
namespace {

// The index check comes first because std::get throws when the alternatives differ. Whatever is
// neither text nor line is taken as a BoxItem, so a new kind of item needs its own branch here.
bool same(const PageItem& a, const PageItem& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* t = std::get_if<TextItem>(&a)) {
        const auto& u = std::get<TextItem>(b);
        return t->box == u.box && t->text == u.text && t->font == u.font &&
               t->alignment == u.alignment;
    }
    if (const auto* l = std::get_if<LineItem>(&a)) {
        const auto& m = std::get<LineItem>(b);
        return l->line == m.line && l->width == m.width;
    }
    const auto& x = std::get<BoxItem>(a);
    const auto& y = std::get<BoxItem>(b);
    return x.box == y.box && x.width == y.width && x.fill == y.fill;
}

void expectSame(const Page& read, const Page& made)
{
    EXPECT_EQ(read.size(), made.size());
    // Fatal, since the loop below indexes both lists by the size of made; it ends only this
    // function, and the calling test goes on.
    ASSERT_EQ(read.items().size(), made.items().size());
    for (std::size_t i = 0; i < made.items().size(); ++i)
        EXPECT_TRUE(same(read.items()[i], made.items()[i])) << "item " << i;
}

// Pages of every kind of item, fonts and sizes, and an accented text.
std::vector<Page> variedPages(MessageSink& sink)
{
    std::vector<Page> pages;
    for (int i = 0; i < 40; ++i) {
        // Pages 0, 3, 6 and so on are then swapped for an empty one, so they hold just the text
        // and box added below.
        Page page = print::test::testPage(QPoint(i * 10, -i), sink);
        if (i % 3 == 0)
            page = Page(Page::Legal);
        page.add(TextItem{QRect(i, 2 * i, 3000, 150), QStringLiteral("Élise Côté %1").arg(i),
                          printFont(i % 2 ? Face::Mono : Face::Sans, 8 + i % 5),
                          Qt::AlignRight | Qt::AlignVCenter});
        // The alpha is the page number, 0 to 39, so a colour read back as opaque would differ on
        // every page.
        page.add(BoxItem{QRect(10, 20, 30, 40), 0, QColor(233, 233, 233, i)});
        pages.push_back(std::move(page));
    }
    return pages;
}

TEST(PageSpool, GivesBackEveryPageAsItWasMadeInAnyOrder)
{
    qb::test::RecordingSink sink;
    QTemporaryDir dir;
    const std::vector<Page> made = variedPages(sink);
    PageSpool spool(dir.path(), sink, Language::English);
    for (Page page : made)
        ASSERT_TRUE(spool.add(std::move(page)));
    ASSERT_EQ(spool.count(), made.size());
    // Runs from 39 down to 0; the test before the decrement ends the loop before a wrapped index
    // can be used.
    for (std::size_t i = made.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        const auto read = spool.page(i);
        ASSERT_TRUE(read);
        expectSame(*read, made[i]);
    }
    EXPECT_TRUE(sink.own().empty());
    // Unnamed: nothing is left in the folder, even while the spool is open.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(PageSpool, ABandLayoutStreamingIntoItMakesThePagesItWouldHaveKept)
{
    qb::test::RecordingSink sink;
    QTemporaryDir dir;
    const QFont font = printFont(Face::Sans, 8);
    // One recipe for both runs, so that only the destination of the pages differs: with null,
    // finish() returns the pages; with a spool it returns none.
    const auto layOut = [&](PageSink* out) {
        BandLayout layout({Page::Letter, QPoint(250, 250), 800, 9500, 10250}, sink,
                          Language::English, out);
        Band header(800);
        header.addText(QStringLiteral("TITLE"), QRect(0, 0, 3000, 200), QStringLiteral("Title"),
                       font);
        layout.setHeader(std::move(header));
        Band footer(200);
        footer.addNumber(QStringLiteral("PAGE"), QRect(0, 0, 1000, 200), *Picture::parse(u"n4"),
                         font);
        layout.setFooter(std::move(footer), QStringLiteral("PAGE"));
        Band detail(700);
        detail.addText(QStringLiteral("NAME"), QRect(0, 0, 3000, 200), QString(), font);
        for (int i = 0; i < 300; ++i) {
            detail.setText(QStringLiteral("NAME"), QStringLiteral("Row %1").arg(i));
            EXPECT_TRUE(layout.print(detail));
            // At least twelve rows must fit on a page: after row 11 there may be 1 page, after row
            // 12 there may be 2.
            EXPECT_LE(layout.pageCount(), 1 + i / 12);
        }
        EXPECT_FALSE(layout.lost());
        return layout.finish();
    };
    const std::vector<Page> kept = layOut(nullptr);
    PageSpool spool(dir.path(), sink, Language::English);
    EXPECT_TRUE(layOut(&spool).empty());
    ASSERT_EQ(spool.count(), kept.size());
    ASSERT_GT(kept.size(), 20u);
    for (std::size_t i = 0; i < kept.size(); ++i)
        expectSame(*spool.page(i), kept[i]);
}

TEST(PageSpool, AFullDiskStopsTheLayoutWithTheFolderNamed)
{
    qb::test::SmallDisk disk(256 * 1024);
    if (!disk.ok())
        GTEST_SKIP() << "a small file system needs the right to mount (root)";
    qb::test::RecordingSink sink;
    PageSpool spool(disk.path(), sink, Language::French);
    ASSERT_TRUE(spool.ok());
    // Filled only once the spool has opened, so the failure comes while pages are being added.
    ASSERT_TRUE(disk.fill());
    BandLayout layout({Page::Letter, QPoint(0, 0), 0, 10000, 0}, sink, Language::French, &spool);
    Band detail(5000);
    detail.addText(QStringLiteral("NAME"), QRect(0, 0, 3000, 200), QString(500, u'x'),
                   printFont(Face::Sans, 8));
    // The bound of 50 ends the loop even if the loss is never reported.
    for (int i = 0; i < 50 && !layout.lost(); ++i)
        layout.print(detail);
    layout.finish();
    EXPECT_TRUE(layout.lost());
    EXPECT_FALSE(spool.ok());
    ASSERT_EQ(sink.own().size(), 1u); // once, not once a page
    EXPECT_TRUE(sink.own()[0].text.contains(QStringLiteral("Le disque est plein")));
    EXPECT_TRUE(sink.own()[0].text.contains(disk.path()));
}

} // namespace
} // namespace qb::print
