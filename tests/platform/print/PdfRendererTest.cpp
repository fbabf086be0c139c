/*
 * Writes pages to real PDF files and reads them back with the Poppler command-line tools, so the
 * finished file is checked and not the drawing calls. The fixture gives each test its own
 * temporary folder and message sink, and skips the test when pdftotext is absent. Positions are
 * compared with the page model that was rendered, so no coordinates are repeated here.
 */
#include "TestPage.h"

#include "platform/print/PdfRenderer.h"
#include "support/PdfWords.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb::print {
namespace {

using qb::test::pdfWords;
using Word = qb::test::PdfWord;

class PdfRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    qb::test::RecordingSink m_sink;
};

// The renderer draws each text where the page model put it: within a hundredth of an inch.
TEST_F(PdfRendererTest, EachTextIsFoundAtItsPosition)
{
    const QPoint offsets(130, -60);
    const Page page = test::testPage(offsets, m_sink);
    PdfRenderer renderer(m_sink, Language::English);
    ASSERT_EQ(renderer.write(path("test.pdf"), {page, page}), PrintOutcome::Printed);

    const auto words = pdfWords(path("test.pdf"));
    for (const auto* text : page.texts()) {
        SCOPED_TRACE(text->text.toStdString());
        // The same page was written twice, so each text must occur twice. The lookup is by single
        // word, which works because no text on the test page contains a space.
        ASSERT_EQ(words.count(text->text), 2u);
        for (auto [it, end] = words.equal_range(text->text); it != end; ++it) {
            const Word& w = it->second;
            // Right-aligned text is compared at its right edge, since its left edge depends on how
            // wide the glyphs are and not on the box.
            if (text->alignment & Qt::AlignRight)
                EXPECT_NEAR(w.box.right(), text->box.right(), 10);
            else
                EXPECT_NEAR(w.box.left(), text->box.left(), 10);
            EXPECT_NEAR(w.box.top(), text->box.top(), 10);
        }
    }
}

// Each page keeps its own sheet size.
TEST_F(PdfRendererTest, PagesKeepTheirSheetSizes)
{
    PdfRenderer renderer(m_sink, Language::English);
    ASSERT_EQ(renderer.write(path("sizes.pdf"), {Page(Page::Legal), Page(Page::Letter)}),
              PrintOutcome::Printed);
    QProcess p;
    // Given a page range, pdfinfo prints a size line for each page instead of a single one.
    p.start(QStringLiteral("pdfinfo"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"),
             path("sizes.pdf")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    // PDF sizes are in points, 72 to the inch: Legal is 8.5 x 72 = 612 by 14 x 72 = 1008, and
    // Letter is 11 x 72 = 792 high.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +612 x 1008"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +612 x 792"))))
        << info.toStdString();
}

// A file that cannot be written is a failure with a message, and leaves what was there.
TEST_F(PdfRendererTest, AFileThatCannotBeWrittenFailsWithAMessage)
{
    PdfRenderer renderer(m_sink, Language::English);
    // The folder does not exist, so the file cannot be created.
    EXPECT_EQ(renderer.write(path("missing-folder/x.pdf"), {Page()}), PrintOutcome::Failed);
    ASSERT_EQ(m_sink.own().size(), 1u);
    EXPECT_EQ(m_sink.own()[0].title, QStringLiteral("Not printed"));
    EXPECT_FALSE(QFile::exists(path("missing-folder/x.pdf")));
}

} // namespace
} // namespace qb::print
