// File > Import ... Data from the real frame with the real procedure registry.
#include "app/ProcedureRegistry.h"

#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "platform/flat/TextLines.h"
#include "platform/ui/ProcessWindow.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Runs an import through the menu of a real MainFrame and checks both the window's report and the
// recipients that reached the files. gtest builds a new fixture for each test, so folders, sink
// and box recorder start empty, but G is a global and has to be reset in SetUp.
class ImportFromFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetGlobals(work, &config);
        DataDictionary d(G.fileNames(), sink);
        // A fatal failure in SetUp makes gtest skip the test body, so no import starts without a
        // payer to receive the recipients.
        ASSERT_TRUE(d.payer.open());
        G.SelectedPayer = test::addPayer(d, "PAYER");
    }
    // The recipients of the selected payer, by surname.
    QStringList surnames()
    {
        DataDictionary d(G.fileNames(), sink);
        EXPECT_TRUE(d.recipient.open());
        QStringList out;
        // Read in KeyAutoInc order, not alphabetically, which is why the tests can expect SMITH
        // before DOE, as the lines stand in the import file.
        d.recipient.set(Recipient::KeyAutoInc);
        while (d.recipient.next())
            if (d.recipient.rec().PAYERAUTOINC == G.SelectedPayer)
                out << d.recipient.rec().SURNAME_1;
        return out;
    }

    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
};

QByteArray quintrelLine(const char* name, const char* interest)
{
    // The columns add up to 8 + 13 + 5 + 45 + 116 + 6 + 10 + 13 + 13 = 229 bytes. leftJustified
    // pads with blanks but doesn't cut, so a name over 45 characters would shift the columns after
    // it; the size check catches that.
    QByteArray line = QByteArray("QQ000001").leftJustified(8) +
                      QByteArray("123456782").leftJustified(13) + QByteArray("1").leftJustified(5) +
                      QByteArray(name).leftJustified(45) + QByteArray().leftJustified(30 * 3 + 26) +
                      QByteArray("ON").leftJustified(6) + QByteArray("K1A0B1").leftJustified(10) +
                      QByteArray(interest).leftJustified(13) + QByteArray("0").leftJustified(13);
    EXPECT_EQ(line.size(), 229);
    return line;
}

TEST_F(ImportFromFrame, QuintrelImportListsTheRejectedLineAtTheEnd)
{
    QFile f(work.filePath(QStringLiteral("Quintrel.prn")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(quintrelLine("SMITH, JOHN", "10.00") + "\r\n" + quintrelLine("BAD, LINE", "1O.00") +
            "\r\n" + quintrelLine("DOE, JANE", "5.00") + "\r\n");
    f.close();

    Launcher l;
    fillProcedureRegistry(l, sink);
    MainFrame frame(l);
    frame.show();
    QAction* item = frame.item("FILEIMPORTQUINTRELDATA");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();

    // QPointer turns null if the window is deleted during the wait, so the lambda can test it
    // before calling isRunning().
    QPointer<ProcessWindow> window =
        frame.findChild<ProcessWindow*>(QStringLiteral("ImportQuintrelData"));
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window && !window->isRunning(); }, 30000));
    ASSERT_FALSE(window.isNull()) << "the window stays open with the end report";
    QString report;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible())
            report += label->text() + u'\n';
    EXPECT_TRUE(report.contains(u"2 recipients imported.")) << report.toStdString();
    EXPECT_TRUE(report.contains(u"line 2: CDNINTEREST")) << report.toStdString();
    EXPECT_FALSE(report.contains(u"line 1")) << report.toStdString();
    EXPECT_EQ(surnames(), (QStringList{QStringLiteral("SMITH"), QStringLiteral("DOE")}));
    EXPECT_EQ(sink.ownTitles(), QStringList{});
    frame.mdiArea()->closeAllSubWindows();
    // Deferred deletes wait for an event loop; sending them here destroys the closed windows while
    // frame, launcher and sink still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ImportFromFrame, AnImportThatStopsLeavesItsWindowSayingWhereAndHowManyCameIn)
{
    const auto line = [](const char* surname) {
        QByteArray l = QByteArray("ID0001") + QByteArray(surname).leftJustified(30) +
                       QByteArray().leftJustified(20 + 30 + 26) + "ON" +
                       QByteArray().leftJustified(10 + 12 + 11) +
                       QByteArray("10.00").leftJustified(13);
        EXPECT_EQ(l.size(), 160);
        return l;
    };
    QFile f(work.filePath(QStringLiteral("Brannock.prn")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The third line is 160 + kMaxLine bytes, over the limit, so reading stops there. FOUR is a
    // good line behind it and must not appear among the surnames.
    f.write(line("ONE") + "\r\n" + line("TWO") + "\r\n" + line("THREE") +
            QByteArray(TextLines::kMaxLine, 'x') + "\r\n" + line("FOUR") + "\r\n");
    f.close();

    Launcher l;
    fillProcedureRegistry(l, sink);
    MainFrame frame(l);
    frame.show();
    QAction* item = frame.item("FILEIMPORTBRANNOCKDATA");
    ASSERT_NE(item, nullptr);
    item->trigger();
    QPointer<ProcessWindow> window =
        frame.findChild<ProcessWindow*>(QStringLiteral("ImportBrannockData"));
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window && !window->isRunning(); }, 30000));
    // Had the failed window asked for its own deletion, this would carry it out, so the null check
    // below really shows that the window stays.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull()) << "a failed import's window stays";
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("PROGRESS_PCTTEXT"))->text(),
              QStringLiteral("Stopped on an error"));
    const QString report = window->findChild<QLabel*>(QStringLiteral("PROGRESS_RESULTS"))->text();
    EXPECT_TRUE(
        report.startsWith(u"The import stopped at line 3: the line is longer than 1048576 bytes\n"
                          u"2 recipients imported.\nThey are the recipients of lines 1 to 2"))
        << report.toStdString();
    EXPECT_EQ(surnames(), (QStringList{QStringLiteral("ONE"), QStringLiteral("TWO")}));
    EXPECT_EQ(sink.ownTitles(), QStringList{});
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("PROGRESS_CLOSE")),
                      Qt::LeftButton);
    // A deletion pending after Close is carried out here; without this the QPointer could still
    // hold the window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    frame.mdiArea()->closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace qb
