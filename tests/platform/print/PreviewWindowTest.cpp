/*
 * Drives a PreviewWindow as a user would, by clicks and keys on widgets found by object name, and
 * checks the page shown, the zoom and the answer it signals. The fixture gives the window three
 * pages and a printer set to write a PDF file, and poppler tools read back what was printed. A
 * separate test opens the window in a QMdiArea and measures the room left for the page.
 */
#include "platform/print/PreviewWindow.h"
#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"
#include "support/RecordingSink.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb::print {
namespace {

// Three pages: page n holds "Page" and its own word.
std::vector<Page> pages(MessageSink& sink)
{
    std::vector<Page> out;
    for (const char* word : {"alpha", "bravo", "charlie"}) {
        Page page;
        PageArea area(page, QPoint(250, 250), sink, Language::English);
        area.text(QRect(0, 0, 3000, 200), QStringLiteral("Page"), printFont(Face::Sans, 10));
        area.text(QRect(0, 1000, 3000, 200), QString::fromLatin1(word), printFont(Face::Sans, 10));
        out.push_back(std::move(page));
    }
    return out;
}

// The lone dash makes pdftotext write to standard output. If the tool cannot run, the text is
// empty.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// -1 means that pdfinfo failed or gave no page count, so it cannot pass for a real one. A line
// such as "Pages:   3" loses its first 6 characters and is trimmed, giving 3.
int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

class PreviewWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("out.pdf")));
        m_window = std::make_unique<PreviewWindow>(pages(m_sink), m_printer, m_sink);
        m_window->open();
        m_window->show();
        // Watches from here on, so the counts in the tests leave out anything signalled while
        // opening.
        m_spy = std::make_unique<QSignalSpy>(m_window.get(), &PreviewWindow::answered);
    }
    // Takes the button's object name, not its caption. An unknown name fails the test but returns
    // only from click(), so the lines after the call still run.
    void click(const char* name)
    {
        auto* b = m_window->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString pageText() const
    {
        return m_window->findChild<QLabel*>(QStringLiteral("PAGE_TEXT"))->text();
    }

    // Members are destroyed in reverse order, so the spy goes before the window it watches, and
    // the window before the printer and sink it was given. Keep this order when adding members.
    QTemporaryDir m_dir;
    qb::test::RecordingSink m_sink;
    QPrinter m_printer{QPrinter::HighResolution};
    std::unique_ptr<PreviewWindow> m_window;
    std::unique_ptr<QSignalSpy> m_spy;
};

TEST_F(PreviewWindowTest, NavigatesFirstPreviousNextLast)
{
    EXPECT_EQ(pageText(), QStringLiteral("Page 1 of 3"));
    click("BTN_NEXT");
    click("BTN_NEXT");
    EXPECT_EQ(pageText(), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(m_window->findChild<QPushButton*>(QStringLiteral("BTN_NEXT"))->isEnabled());
    click("BTN_PREVIOUS");
    // currentPage() counts from 0 while the text counts from 1, so 1 here is "Page 2 of 3".
    EXPECT_EQ(m_window->currentPage(), 1);
    click("BTN_FIRST");
    EXPECT_EQ(m_window->currentPage(), 0);
    click("BTN_LAST");
    EXPECT_EQ(m_window->currentPage(), 2);
}

TEST_F(PreviewWindowTest, SearchFindsAWordOnPageTwo)
{
    auto* search = m_window->findChild<QLineEdit*>(QStringLiteral("SEARCH"));
    // Typed in capitals while the page holds "bravo": the search must ignore case.
    QTest::keyClicks(search, QStringLiteral("BRAVO"));
    click("BTN_FIND");
    EXPECT_EQ(pageText(), QStringLiteral("Page 2 of 3"));
    // A word on no page leaves the page and says so.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("delta"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(m_window->currentPage(), 1);
    EXPECT_EQ(m_window->findChild<QLabel*>(QStringLiteral("SEARCH_NOTE"))->text(),
              QStringLiteral("Not found"));
}

TEST_F(PreviewWindowTest, ZoomScalesThePageImage)
{
    auto* image = m_window->findChild<QLabel*>(QStringLiteral("PAGE_IMAGE"));
    EXPECT_EQ(image->pixmap().width(), 816); // 8.5 inches at 96 dots an inch
    // Chosen by position, so an entry added before it in the list would break this test. Entry 4
    // must double the width: 2 * 816 = 1632.
    m_window->findChild<QComboBox*>(QStringLiteral("ZOOM"))->setCurrentIndex(4);
    EXPECT_EQ(image->pixmap().width(), 1632);
}

TEST_F(PreviewWindowTest, PrintCurrentPagePrintsOnePage)
{
    click("BTN_NEXT");
    click("BTN_PRINTPAGE");
    ASSERT_EQ(m_spy->count(), 1);
    // The answer is the first argument of the first signal. It is checked before the skip, so it
    // counts even without pdfinfo.
    EXPECT_EQ(m_spy->at(0).at(0).value<PreviewAnswer>(), PreviewAnswer::PrintedCurrentPage);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_EQ(pdfPages(m_printer.outputFileName()), 1);
    const QString text = pdfText(m_printer.outputFileName());
    EXPECT_TRUE(text.contains(QStringLiteral("bravo")));
    EXPECT_FALSE(text.contains(QStringLiteral("alpha")));
}

TEST_F(PreviewWindowTest, PrintAllPrintsEveryPage)
{
    click("BTN_PRINTALL");
    ASSERT_EQ(m_spy->count(), 1);
    EXPECT_EQ(m_spy->at(0).at(0).value<PreviewAnswer>(), PreviewAnswer::PrintedAll);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_EQ(pdfPages(m_printer.outputFileName()), 3);
}

// Closing by the button or by the window's close box answers "not printed", once.
TEST_F(PreviewWindowTest, CloseWithoutPrintingAnswersNotPrinted)
{
    click("BTN_CLOSE");
    m_window->close();
    ASSERT_EQ(m_spy->count(), 1);
    EXPECT_EQ(m_spy->at(0).at(0).value<PreviewAnswer>(), PreviewAnswer::NotPrinted);
    // Printing would have left a file here, so its absence shows that none took place.
    EXPECT_FALSE(QFile::exists(m_printer.outputFileName()));
}

// A print that cannot reach its printer is "failed" with a message, never "printed".
TEST_F(PreviewWindowTest, APrintThatFailsAnswersFailed)
{
    // The window was already given this printer, so the new name has to take effect when printing
    // starts. The missing folder keeps the file from being made.
    m_printer.setOutputFileName(m_dir.filePath(QStringLiteral("no-such-folder/out.pdf")));
    click("BTN_PRINTALL");
    ASSERT_EQ(m_spy->count(), 1);
    EXPECT_EQ(m_spy->at(0).at(0).value<PreviewAnswer>(), PreviewAnswer::Failed);
    ASSERT_EQ(m_sink.own().size(), 1u);
    EXPECT_EQ(m_sink.own()[0].title, QStringLiteral("Not printed"));
}

// Opened in a frame, the page area shows a page's width and most of the frame's height, not a
// strip of it.
TEST(PreviewWindowInFrame, OpensWithRoomForThePage)
{
    test::RecordingSink sink;
    QPrinter printer;
    for (const QSize frame : {QSize(1280, 1000), QSize(1024, 740)}) {
        SCOPED_TRACE(frame.width());
        QMdiArea area;
        area.resize(frame);
        area.show();
        auto* window = new PreviewWindow(pages(sink), printer, sink);
        window->openIn(&area);
        auto* scroll = window->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_GE(scroll->viewport()->height(), area.viewport()->height() * 2 / 3);
        // With a viewport as wide as the frame, 1280 asks for min(816, 853) = 816 and 1024 for
        // min(816, 682) = 682, since a narrow frame cannot show the whole page width.
        EXPECT_GE(scroll->viewport()->width(),
                  std::min(816, area.viewport()->width() * 2 / 3)); // a letter page at 100%
        // The parent is measured because in a QMdiArea it is the subwindow, frame and title bar
        // included, that is placed in the viewport.
        EXPECT_TRUE(
            QRect(QPoint(), area.viewport()->size()).contains(window->parentWidget()->geometry()));
    }
}

} // namespace
} // namespace qb::print
