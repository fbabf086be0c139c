// The real frame with the real procedure registry, driven through its menu items.
#include "app/ProcedureRegistry.h"

#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "platform/help/HelpViewer.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace qb {
namespace {

// What each menu item starts, written out here and not taken from the menu table, so a wrong
// procedure or mode in the table fails. `window` is the window that opens; nullptr: not built.
struct Expected {
    const char* item;
    const char* procedure;
    // Passed to the procedure when it starts. Where items share a procedure it tells them apart:
    // PrintT5Slips opens TagPayers with 2 and TagRecipients with 1.
    int mode;
    // The object name of the window, which can differ from the procedure's, as GetDataTfrDirs does
    // for TransferWinData.
    const char* window;
};

constexpr Expected kExpected[] = {
    {"DATAPATH", "GetDataPath", 0, "GetDataPath"},
    {"FILEPREFERENCES", "Preferences", 0, "Preferences"},
    {"FILECOPYPAYERDATA", "TransferWinData", 0, "GetDataTfrDirs"},
    {"FILEIMPORTWINDATA", "TransferOldWinData", 0, "GetOldTfrDirs"},
    {"FILEIMPORTBRANNOCKDATA", "ImportBrannockData", 0, "ImportBrannockData"},
    {"FILEIMPORTMORVANEDATA", "ImportMorvaneData", 0, "ImportMorvaneData"},
    {"FILEIMPORTTALLOWAYPERSONDATA", "ImportTallowayPersonData", 0, "ImportTallowayPersonData"},
    {"FILEIMPORTTALLOWAYCOMPANYDATA", "ImportTallowayCorpData", 0, "ImportTallowayCorpData"},
    {"FILEIMPORTQUINTRELDATA", "ImportQuintrelData", 0, "ImportQuintrelData"},
    {"FILEIMPORTZEDRADATA", "Import_Zedra_Data", 0, "Import_Zedra_Data"},
    {"FILEIMPORTT4PSDATA", "TransferT4PSData", 0, "TransferT4PSData"},
    {"BROWSEPAYERS", "BrowsePayers", 0, "BrowsePayers"},
    {"BROWSERECIPIENTS", "BrowseRecipients", 0, "BrowseRecipients"},
    {"BROWSEOPERATORS", "BrowseOperators", 0, "BrowseOperators"},
    {"FORMST5SUM", "PrintT5Summary", 0, "TagPayers"},
    {"FORMST5ALL", "PrintT5Slips", 2, "TagPayers"},
    {"FORMST5SOME", "PrintT5Slips", 1, "TagRecipients"},
    {"FORMSR3SUM", "FormR3Summary", 0, "TagPayers"},
    {"FORMSR3ALL", "PrintR3Slips", 2, nullptr},
    {"FORMSR3SOME", "PrintR3Slips", 1, nullptr},
    {"FORMSLABELSPAYER", "MailingLabelsPayer", 0, "TagPayers"},
    {"FORMSLABELSALL", "MailingLabelsRecipient", 2, "TagPayers"},
    {"FORMSLABELSSOME", "MailingLabelsRecipient", 1, "TagRecipients"},
    {"RPTAUDITFED", "RptAuditFed", 0, nullptr},
    {"RPTAUDITQUE", "RptAuditQue", 0, nullptr},
    {"RPTRECONNAME", "RptRecon", 1, nullptr},
    {"RPTRECONIDENTIFIER", "RptRecon", 2, nullptr},
    {"RPTSTATUSFEDNAME", "RptPayerStatus", 1, nullptr},
    {"RPTSTATUSFEDIDENTIFIER", "RptPayerStatus", 2, nullptr},
    {"RPTSTATUSQUENAME", "RptPayerStatus", 3, nullptr},
    {"RPTSTATUSQUEIDENTIFIER", "RptPayerStatus", 4, nullptr},
    {"RPTRCPTLISTNAME", "RptRcptList", 1, nullptr},
    {"RPTRCPTLISTIDENTIFIER", "RptRcptList", 2, nullptr},
    {"DISKFILETRANSMITTER", "UpdateTransmitter", 0, "UpdateTransmitter"},
    {"DISKFILEREVCAN", "RevCanInternetFiling", 0, "RevCanFileName"},
    {"DISKFILEREVQUE", "RevQueInternetFiling", 0, nullptr},
    {"DISKFILEGATEWAYS", "InternetGateways", 0, "InternetGateways"},
    {"HELPGUIDES", "GovtGuides", 0, "GovtGuides"},
    {"HELPABOUT", "AboutWindow", 0, "AboutWindow"},
};

// Fills the real registry but leaves the frame to each test, since one test wraps the registry
// before the frame is built.
class RealFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetGlobals(work, &config);
        setHelpDirectory(QStringLiteral(QB_SHARE_DIR "/help"));
        fillProcedureRegistry(registry, sink);
    }
    // The frame goes first, while the registry, the sink and the directories still exist.
    void TearDown() override { frame.reset(); }

    // The registry's procedures, each recording its name and mode before it starts.
    Launcher recording()
    {
        Launcher l;
        // A procedure with several items is added again with an equal recorder. One that the
        // registry lacks is left out, so that its items stay disabled in the frame.
        for (const Expected& e : kExpected) {
            const QString p = QString::fromLatin1(e.procedure);
            if (registry.has(p))
                l.add(p, [this, p](int mode) {
                    // The name is captured by value, as the loop variable is gone when the item is
                    // triggered.
                    started.emplace_back(p, mode);
                    registry.start(p, mode);
                });
        }
        return l;
    }
    // The windows open in the frame, and the modal dialogs over it.
    QStringList windows() const
    {
        QStringList names;
        // A subwindow without a widget gives an empty name, so it still counts as open and fails
        // the comparison.
        for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList())
            names << (sub->widget() ? sub->widget()->objectName() : QString());
        for (const Window* w : dialogs())
            names << w->objectName();
        return names;
    }
    std::vector<Window*> dialogs() const
    {
        std::vector<Window*> open;
        // findChildren also reaches the windows inside the MDI area; isWindow() drops those, as
        // they are not top level, and isVisible() drops closed dialogs still waiting for deletion.
        for (Window* w : frame->findChildren<Window*>())
            if (w->isWindow() && w->isVisible())
                open.push_back(w);
        return open;
    }
    // Closes every window; a job's window goes when its job has stopped.
    void closeAll()
    {
        // dialogs() returns a list of its own, so closing the windows does not disturb the loop.
        for (Window* w : dialogs())
            w->close();
        frame->mdiArea()->closeAllSubWindows();
        // Waits about two seconds at most, 200 times 10 ms, and lets events run so that a worker
        // can report its end.
        for (int i = 0; i < 200 && !frame->mdiArea()->subWindowList().isEmpty(); ++i)
            QTest::qWait(10);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
    Launcher registry;
    std::vector<std::pair<QString, int>> started;
    std::unique_ptr<MainFrame> frame;
};

// Triggers each enabled item, checks that exactly one procedure started with the expected mode and
// that its window is the only one open, then closes it before the next.
TEST_F(RealFrame, EveryEnabledItemOpensItsWindowWithItsMode)
{
    G.SelectedPayer = 7;
    G.User = 1; // the payer copy asks for an operator first
    {
        // The federal filing opens its file-name dialog only with a transmitter and its number.
        DataDictionary d(G.fileNames(), sink);
        // Done in a block, so that this dictionary is gone again before the frame is built.
        ASSERT_TRUE(d.transmitter.open());
        d.transmitter.primeRecord();
        d.transmitter.rec().FEDMMNUMBER = 123456;
        ASSERT_TRUE(d.transmitter.insert());
    }
    const Launcher launcher = recording();
    frame = std::make_unique<MainFrame>(launcher);
    // Collected for the reverse check at the end: the first loop shows that the table's items
    // exist in the menu, the last that no item with a procedure is absent from the table.
    std::set<std::string> listed;
    for (const Expected& e : kExpected) {
        listed.insert(e.item);
        QAction* a = frame->item(e.item);
        ASSERT_NE(a, nullptr) << e.item;
        // An item without a window in the table must be greyed, and one with a window enabled.
        EXPECT_EQ(a->isEnabled(), e.window != nullptr) << e.item;
        if (!e.window)
            continue;
        started.clear();
        // The browses before may have closed without an operator or a payer.
        G.User = 1;
        G.SelectedPayer = 7;
        a->trigger();
        // An ASSERT, because started[0] is read next.
        ASSERT_EQ(started.size(), 1u) << e.item;
        EXPECT_EQ(started[0].first, QString::fromLatin1(e.procedure)) << e.item;
        EXPECT_EQ(started[0].second, e.mode) << e.item;
        EXPECT_EQ(windows(), QStringList{QString::fromLatin1(e.window)}) << e.item;
        closeAll();
        // A job's window goes when its worker has stopped.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // Waiting alone may leave deferred deletions pending, so each poll sends them before
            // it looks.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return windows().isEmpty();
        })) << e.item;
    }
    // Every item that starts a procedure is in the table above.
    for (const MenuItemDef& def : frameMenuItems()) {
        if (def.procedure) {
            EXPECT_TRUE(listed.count(def.name)) << def.name;
        }
    }
    EXPECT_TRUE(boxes.shown().empty()) << boxes.titles().join(u',').toStdString();
}

TEST_F(RealFrame, F1WithoutAChildWindowShowsTheFramesTopic)
{
    frame = std::make_unique<MainFrame>(registry);
    frame->show();
    frame->activateWindow();
    QTest::keyClick(frame.get(), Qt::Key_F1);
    // The viewer is looked up by help file, so the frame must have opened it for G.HelpFile.
    HelpViewer* viewer = HelpViewer::forHelpFile(G.HelpFile);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentTopic(), QStringLiteral("Overview.htm"));
    EXPECT_TRUE(boxes.shown().empty());
    viewer->close();
}

// Exit must end the event loop itself: with the help window still visible, the closing of the
// frame is not the closing of the last window.
TEST_F(RealFrame, ExitEndsTheProgramWhileHelpIsOpen)
{
    frame = std::make_unique<MainFrame>(registry);
    frame->show();
    frame->item("HELPINDEX")->trigger(); // a top-level help window of its own
    ASSERT_TRUE(HelpViewer::forHelpFile(G.HelpFile)->isVisible());
    // Queued, so that it runs inside exec(); a quit before the loop runs would have no effect.
    QTimer::singleShot(0, frame.get(), [this] { frame->item("EXIT")->trigger(); });
    QTimer guard;
    guard.setSingleShot(true);
    // If Exit does not end the loop, this does after five seconds, and 99 then fails the check for
    // 0 instead of leaving the test hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(frame->isVisible());
    HelpViewer::forHelpFile(G.HelpFile)->close();
}

} // namespace
} // namespace qb
