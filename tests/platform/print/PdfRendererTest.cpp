#include "TestPage.h"

#include "platform/print/PdfRenderer.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace qb::print {
namespace {

struct Word {
    int page;
    QRectF box; // thousandths of an inch
};

// The words of a PDF with their boxes, as `pdftotext -bbox` finds them.
std::multimap<QString, Word> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression rx(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::multimap<QString, Word> words;
    int page = 0;
    for (auto it = rx.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const auto mils = [&](int i) { return m.captured(i).toDouble() * 1000.0 / 72.0; };
        words.emplace(m.captured(5),
                      Word{page, QRectF(QPointF(mils(1), mils(2)), QPointF(mils(3), mils(4)))});
    }
    return words;
}

class PdfRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        ASSERT_EQ(words.count(text->text), 2u);
        for (auto [it, end] = words.equal_range(text->text); it != end; ++it) {
            const Word& w = it->second;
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
    p.start(QStringLiteral("pdfinfo"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"),
             path("sizes.pdf")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +612 x 1008"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +612 x 792"))))
        << info.toStdString();
}

// A file that cannot be written is a failure with a message, and leaves what was there.
TEST_F(PdfRendererTest, AFileThatCannotBeWrittenFailsWithAMessage)
{
    PdfRenderer renderer(m_sink, Language::English);
    EXPECT_EQ(renderer.write(path("missing-folder/x.pdf"), {Page()}), PrintOutcome::Failed);
    ASSERT_EQ(m_sink.own().size(), 1u);
    EXPECT_EQ(m_sink.own()[0].title, QStringLiteral("Not printed"));
    EXPECT_FALSE(QFile::exists(path("missing-folder/x.pdf")));
}

} // namespace
} // namespace qb::print
