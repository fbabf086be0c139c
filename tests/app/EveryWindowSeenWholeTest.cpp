// Every window the frame opens, in both languages, at its default size on the screen the test
// runs on (1280x1024 and 1024x768, see tests/CMakeLists.txt): no label, button, tab or entry is
// cut, each lies inside what its parent shows, and the window inside the frame or the screen.
#include "app/ProcedureRegistry.h"
#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "platform/UiContext.h"
#include "platform/help/HelpViewer.h"
#include "platform/print/CurrentPrinter.h"
#include "platform/print/PreviewWindow.h"
#include "platform/settings/IniFile.h"
#include "records/payers/BrowsePayers.h"
#include "records/recipients/BrowseRecipients.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/RealFrame.h"
#include "support/RecordingSink.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace qb {
namespace {

// --- what a user must see whole -----------------------------------------------------------

QString nameOf(const QWidget* w)
{
    // A widget without an object name is still reported, by its class, as in "QLabel <unnamed>".
    const QString n = w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + u' ' +
           (n.isEmpty() ? QStringLiteral("<unnamed>") : n);
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Inside a list, a scrolled page or a combo box's own parts the view decides what shows.
bool insideAView(const QWidget* w, const QWidget* window)
{
    // The walk stops below `window`, so a view that encloses the window itself does not count.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p))
            return true;
        // A view's contents hang below its viewport, whereas its scroll bars do not. Comparing
        // with viewport() therefore exempts what scrolls and nothing else of the view.
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p)
                return true;
    }
    return false;
}

// The part of `w` its ancestors up to the window let show, in the window's coordinates.
QRect visibleAreaOf(const QWidget* parent, const QWidget* window)
{
    // Starts from the parent's own rectangle; each ancestor can then only shrink it. A parent at
    // 10,10 of 300x200 in a window of 200x150 leaves 10,10 190x140. If nothing is left, no control
    // lies inside and the caller reports it.
    QRect area(parent->mapTo(window, QPoint()), parent->size());
    // The loop includes the window itself and ends at its parent, which is null for a top-level
    // window. When `parent` is the window, it does not run at all.
    for (const QWidget* p = parent->parentWidget(); p && p != window->parentWidget();
         p = p->parentWidget())
        area &= QRect(p == window ? QPoint() : p->mapTo(window, QPoint()), p->size());
    return area;
}

bool hasText(const QString& text)
{
    // Works on a copy because remove() changes the string. The mnemonic sign is not visible text,
    // so "&" alone counts as no caption.
    QString t = text;
    return !t.remove(u'&').trimmed().isEmpty();
}

// Tabs are painted by the bar and are not widgets, so checkControls cannot find them as children;
// they are measured here through the bar's own geometry.
void checkTabs(const QTabBar* bar, QStringList& faults)
{
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QString where = nameOf(bar) + QStringLiteral(" tab %1").arg(i);
        if (!hasText(bar->tabText(i)))
            faults << where + QStringLiteral(": no caption");
        const QRect r = bar->tabRect(i);
        // The caption is measured without its mnemonic sign, then the style's padding is added.
        // With 60 pixels of text and 24 of padding a tab needs 84, and one of 80 is a fault.
        const int need = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i)).width() +
                         bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        if (r.width() < need)
            faults << where + QStringLiteral(" \"%1\": %2 wide, needs %3")
                                  .arg(bar->tabText(i))
                                  .arg(r.width())
                                  .arg(need);
        // A tab can be wide enough and still be pushed past the end of the bar when the captions
        // together are too long.
        if (!bar->rect().contains(r))
            faults << where + QStringLiteral(" \"%1\": at %2, outside the bar %3")
                                  .arg(bar->tabText(i), rectText(r), rectText(bar->rect()));
    }
}

// The text a control needs whole, or an empty size when it has none to show.
QSize neededSize(const QWidget* w)
{
    // The sizes returned feed the comparison in checkControls: an invalid QSize skips it, while a
    // zero in one direction leaves that direction unchecked.
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() && l->pixmap().isNull())
            return {};
        // A wrapped label can take any width, so what counts is whether its height holds the lines
        // that its present width produces.
        if (l->wordWrap())
            return {0, l->heightForWidth(l->width())};
        return l->sizeHint();
    }
    // A button without text, such as one with just an icon, has no caption to cut and is left out.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text().isEmpty() ? QSize() : b->sizeHint();
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        // The entry's frame and margins around its text, as the line edit lays it out.
        const QMargins m = e->textMargins() + e->contentsMargins();
        const int frame = 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
        // With no margins, a frame of 2 and 50 pixels of text this gives 50 + 4 + 4 + 1 = 59.
        const int text = e->fontMetrics().horizontalAdvance(e->text()) + m.left() + m.right() +
                         frame + 2 * 2 + 1;
        // An empty entry is checked too: it must still have its minimum width and the height of
        // one line.
        return {std::max(e->minimumWidth(), text), e->minimumSizeHint().height()};
    }
    // Only the title's width matters here; the controls inside the box are checked on their own.
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title().isEmpty() ? QSize() : QSize(g->minimumSizeHint().width(), 0);
    // A tab bar ends here, its captions being checked by checkTabs.
    return {};
}

// The kinds of widget checked for size and place. Lists, panels and other containers are passed
// over, but their children are still visited.
bool watched(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

void checkControls(QWidget* window, QStringList& faults)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the widget would show if the window did, so controls on a tab
        // page that is not in front are skipped here. faultsOf brings those pages forward and
        // calls again.
        if (!w->isVisibleTo(window) || !watched(w) || insideAView(w, window))
            continue;
        if (auto* bar = qobject_cast<QTabBar*>(w))
            checkTabs(bar, faults);
        const QSize need = neededSize(w);
        // isValid() accepts zero, so a wrapped label's {0, height} is still compared by height.
        if (need.isValid() && (w->width() < need.width() || w->height() < need.height()))
            faults << nameOf(w) + QStringLiteral(" is %1x%2, needs %3x%4")
                                      .arg(w->width())
                                      .arg(w->height())
                                      .arg(need.width())
                                      .arg(need.height());
        // The place is checked even when no size was needed, so a tab bar or an icon button lying
        // outside its parent is found too.
        const QRect at(w->mapTo(window, QPoint()), w->size());
        const QRect shown = visibleAreaOf(w->parentWidget(), window);
        if (!shown.contains(at))
            faults << nameOf(w) + QStringLiteral(" at %1 outside its parent's %2")
                                      .arg(rectText(at), rectText(shown));
    }
}

// Every page of every tab widget in turn, as a user clicks through them.
QStringList faultsOf(QWidget* window)
{
    QStringList faults;
    // Covers the window with its tab pages as opened; the loop below adds the pages not in front.
    checkControls(window, faults);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == was)
                continue;
            tabs->setCurrentIndex(i);
            // The page must be shown and laid out before it is measured; until then its controls
            // may have stale sizes.
            QApplication::processEvents();
            // The page takes the window's role, so coordinates in these faults are relative to the
            // page.
            checkControls(tabs->widget(i), faults);
        }
        // The page that was in front returns, so the next tab widget is examined with the window
        // as it opened.
        tabs->setCurrentIndex(was);
    }
    // Tab widgets inside one another can lead to the same control twice, which gives two equal
    // texts.
    faults.removeDuplicates();
    return faults;
}

// --- the windows ---------------------------------------------------------------------------

class EveryWindow : public ::testing::TestWithParam<Language> {
protected:
    // Order matters: the globals first, then the language and operator, then the records, and the
    // frame last, so that it opens in the language under test with a payer already selected.
    void SetUp() override
    {
        test::resetGlobals(work, &config);
        G.Language = GetParam();
        G.User = 1;
        {
            // The block closes this dictionary before the frame is opened.
            DataDictionary d(G.fileNames(), sink);
            ASSERT_TRUE(d.payer.open() && d.recipient.open() && d.transmitter.open());
            payer = test::addPayer(d, "Northern Trust Company of Canada");
            d.recipient.primeRecord();
            d.recipient.rec().PAYERAUTOINC = payer;
            // A hyphenated, accented name and amounts of up to seven digits before the point give
            // the entries long texts to show whole.
            d.recipient.rec().NAME_01 = QStringLiteral("Gagnon-Lévesque");
            d.recipient.rec().DVDACTUAL_24 = *Money::parse(QStringLiteral("12345.67"));
            d.recipient.rec().DVDACTUAL_10 = *Money::parse(QStringLiteral("1000.00"));
            d.recipient.rec().CDNINTEREST = *Money::parse(QStringLiteral("1234567.89"));
            ASSERT_TRUE(d.recipient.insert());
            // The federal filing opens its file-name window only with a transmitter number.
            d.transmitter.primeRecord();
            d.transmitter.rec().FEDMMNUMBER = 123456;
            ASSERT_TRUE(d.transmitter.insert());
        }
        G.SelectedPayer = payer;
        frame = test::openRealFrame(registry, sink);
        // The frame fills the space left by any panels of the desktop, and top-level windows are
        // later measured against the same rectangle.
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        frame->setGeometry(screen);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The windows go while the frame still stands, since closeAll works through its MDI area.
        closeAll();
        test::closeRealFrame(frame);
    }

    // Starts at 0,0 because a subwindow's geometry is given in the viewport's coordinates.
    QRect mdiArea() const { return QRect(QPoint(), frame->mdiArea()->viewport()->size()); }

    // The windows open now: the frame's children, then the windows of their own.
    std::vector<QWidget*> openWindows() const
    {
        // Returns the content widgets, not their subwindow frames; checkOpened goes back to the
        // frame through parentWidget(). A subwindow without content is left out.
        std::vector<QWidget*> open;
        for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList())
            if (sub->widget())
                open.push_back(sub->widget());
        // Menus are top-level widgets as well, but a popup is not a window to be checked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != frame.get() && w->isVisible() && !qobject_cast<QMenu*>(w))
                open.push_back(w);
        return open;
    }

    // Checks the windows that `open` brought up, and that one did come.
    void checkOpened(const QString& what, const std::function<void()>& open)
    {
        // Windows already open, such as the browse a form is started from, are remembered and not
        // checked again. The pointers are just compared, never followed, so a window that closes
        // meanwhile does no harm.
        const std::vector<QWidget*> before = openWindows();
        open();
        // Some windows come up after `open` has returned, so the condition is polled for up to
        // three seconds.
        const auto arrived = [&] {
            for (QWidget* w : openWindows())
                if (std::find(before.begin(), before.end(), w) == before.end())
                    return true;
            return false;
        };
        (void)QTest::qWaitFor(arrived, 3000); // "opened no window" below when it failed
        // Lets pending layout and move events run, so that the sizes measured are the final ones.
        QApplication::processEvents();
        bool any = false;
        for (QWidget* w : openWindows()) {
            if (std::find(before.begin(), before.end(), w) != before.end())
                continue;
            any = true;
            QStringList faults = faultsOf(w);
            // A child window is measured with its frame against the MDI area, a window of its own
            // with its title bar against the screen.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
                if (!mdiArea().contains(sub->geometry()))
                    faults << QStringLiteral("window at %1 outside the frame's %2")
                                  .arg(rectText(sub->geometry()), rectText(mdiArea()));
            } else if (!screen.contains(w->frameGeometry())) {
                faults << QStringLiteral("window at %1 outside the screen's %2")
                              .arg(rectText(w->frameGeometry()), rectText(screen));
            }
            // An expectation rather than an assertion, so one bad window does not hide the faults
            // of the others.
            EXPECT_TRUE(faults.isEmpty())
                << what.toStdString() << " / " << w->objectName().toStdString() << ":\n  "
                << faults.join(QStringLiteral("\n  ")).toStdString();
        }
        // Without this a menu item that did nothing would pass, having no window with faults. The
        // titles of recorded message boxes often tell why.
        EXPECT_TRUE(any) << what.toStdString() << " opened no window; messages: "
                         << boxes.titles().join(u',').toStdString();
    }
    void closeAll()
    {
        // TearDown also runs when SetUp stopped at an assertion, before there was a frame.
        if (!frame)
            return;
        // Windows of their own are not in the MDI area, so closing the subwindows would not reach
        // them.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != frame.get() && w->isVisible() && !qobject_cast<QMenu*>(w))
                w->close();
        frame->mdiArea()->closeAllSubWindows();
        // A subwindow may need the event loop to go, so this waits up to 200 × 10 ms, two seconds,
        // and then carries on.
        for (int i = 0; i < 200 && !frame->mdiArea()->subWindowList().isEmpty(); ++i)
            QTest::qWait(10);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void item(const char* name)
    {
        // A browse closed before may have left no operator or payer chosen.
        G.User = 1;
        G.SelectedPayer = payer;
        QAction* a = frame->item(name);
        ASSERT_NE(a, nullptr) << name;
        // trigger() does nothing on a disabled action; this names the cause before checkOpened
        // reports that no window came.
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    static void press(QWidget* window, const char* button)
    {
        // Searches for the abstract class, so the name may belong to any kind of button.
        auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
    Launcher registry;
    // Stays null until SetUp has written the records, a state closeAll allows for.
    std::unique_ptr<MainFrame> frame;
    QRect screen;
    std::int32_t payer = 0;
};

// Every menu item that opens a window. Not here: the reports, the RL-3 slips and the Quebec
// filing, whose procedures are not built (their items are disabled); the message boxes, which
// the recorder answers; the printer dialogs of the jobs, which open only after a tagging
// window's Continue.
constexpr const char* kItems[] = {
    "DATAPATH",
    "FILEPREFERENCES",
    "FILECOPYPAYERDATA",
    "FILEIMPORTWINDATA",
    "FILEIMPORTBRANNOCKDATA",
    "FILEIMPORTMORVANEDATA",
    "FILEIMPORTTALLOWAYPERSONDATA",
    "FILEIMPORTTALLOWAYCOMPANYDATA",
    "FILEIMPORTQUINTRELDATA",
    "FILEIMPORTZEDRADATA",
    "FILEIMPORTT4PSDATA",
    "BROWSEPAYERS",
    "BROWSERECIPIENTS",
    "BROWSEOPERATORS",
    "FORMST5SUM",
    "FORMST5ALL",
    "FORMST5SOME",
    "FORMSR3SUM",
    "FORMSLABELSPAYER",
    "FORMSLABELSALL",
    "FORMSLABELSSOME",
    "DISKFILETRANSMITTER",
    "DISKFILEREVCAN",
    "DISKFILEGATEWAYS",
    "HELPGUIDES",
    "HELPABOUT",
};

TEST_P(EveryWindow, OpensWithEveryControlWholeInsideTheFrame)
{
    // The screens the test runs on: a run on another screen would check nothing named.
    ASSERT_TRUE(screen.size() == QSize(1280, 1024) || screen.size() == QSize(1024, 768))
        << rectText(screen).toStdString();
    // Closing after each item gives the next one an empty frame and keeps one window's position
    // from affecting another's.
    for (const char* name : kItems) {
        checkOpened(QString::fromLatin1(name), [&] { item(name); });
        closeAll();
    }
}

TEST_P(EveryWindow, FormsTotalsHelpAndPreviewOpenWhole)
{
    // Opens a browse unchecked, then has checkOpened watch what `opener` brings up from it. The
    // browse counts as already open there; the test above measures it.
    const auto inBrowse = [&](const char* menu, auto opener) {
        item(menu);
        QApplication::processEvents();
        // The previous round closed everything, so the active subwindow is the browse just opened.
        QWidget* browse = frame->mdiArea()->activeSubWindow()->widget();
        checkOpened(QString::fromLatin1(menu) + QStringLiteral(" then a window"),
                    [&] { opener(browse); });
        closeAll();
    };
    const auto key = [](Qt::Key k) {
        // `k` is captured by value because the inner function outlives the call that makes it.
        return [k](QWidget* browse) {
            QTest::keyClick(browse->findChild<QTableView*>(QStringLiteral("BROWSE_1")), k);
        };
    };
    const auto button = [](const char* name) {
        return [name](QWidget* browse) { press(browse, name); };
    };
    // Insert opens a form for a new record and Return one for the highlighted record, so both
    // states of each form are measured.
    inBrowse("BROWSEPAYERS", key(Qt::Key_Insert));
    inBrowse("BROWSEPAYERS", key(Qt::Key_Return));
    inBrowse("BROWSERECIPIENTS", key(Qt::Key_Insert));
    inBrowse("BROWSERECIPIENTS", key(Qt::Key_Return));
    inBrowse("BROWSERECIPIENTS", button("TOTALS_T5"));
    inBrowse("BROWSERECIPIENTS", button("TOTALS_RL3"));
    inBrowse("BROWSEOPERATORS", key(Qt::Key_Insert));
    // F1 goes to the browse itself, not to its list, and the window it brings up is the help.
    inBrowse("BROWSERECIPIENTS", [](QWidget* browse) { QTest::keyClick(browse, Qt::Key_F1); });
    checkOpened(QStringLiteral("preview"), [] {
        // Two blank pages are enough, since the window's controls are measured and not the print.
        std::vector<print::Page> pages(2, print::Page());
        // Static because the preview is given the sink and stays open after this function returns,
        // until TearDown closes it.
        static test::RecordingSink previewSink;
        MainFrame::showChild(new print::PreviewWindow(
                                 std::move(pages), print::CurrentPrinter::printer(), previewSink),
                             MainFrame::OnClose::Delete);
    });
}

// A geometry saved under the procedure's name is taken where it still shows the whole window in
// the frame; saved on a larger frame or under shorter texts, the window opens at its own size.
TEST_P(EveryWindow, ASavedGeometryIsTakenOnlyWhereTheWholeWindowStillFits)
{
    // The file lies in the temporary configuration directory, so no geometry from outside the test
    // plays a part.
    const QString file = config.filePath(QStringLiteral("QB09Windows.ini"));
    uiContext().geometryFile = [file] { return file; };
    // Two of the rectangles are worked out from the MDI area, so they overshoot on both screens.
    // For an area 1270 wide, the second starts at 1070 and would end at 1770. The last one would
    // fit the frame but is too small for the browse's own controls.
    struct Case {
        const char* what;
        QRect saved;
        bool taken;
    } cases[] = {
        {"inside the frame, larger than the window", {40, 30, 700, 600}, true},
        {"partly right of the frame", {mdiArea().width() - 200, 0, 700, 600}, false},
        {"taller than the frame", {0, 0, 700, mdiArea().height() + 100}, false},
        {"narrower than the window's controls", {0, 0, 120, 90}, false},
    };
    for (const Case& c : cases) {
        // All four values are written in each round, so nothing of the previous case remains in
        // force.
        ASSERT_TRUE(IniFile(file).write({
            {QStringLiteral("BrowsePayers"), QStringLiteral("XPos"), QString::number(c.saved.x())},
            {QStringLiteral("BrowsePayers"), QStringLiteral("YPos"), QString::number(c.saved.y())},
            {QStringLiteral("BrowsePayers"), QStringLiteral("Width"),
             QString::number(c.saved.width())},
            {QStringLiteral("BrowsePayers"), QStringLiteral("Height"),
             QString::number(c.saved.height())},
        }));
        item("BROWSEPAYERS");
        QApplication::processEvents();
        QMdiSubWindow* sub = frame->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << c.what;
        // Compares two truths: a rectangle to be taken must be matched exactly, and one to be
        // refused must not be the result.
        EXPECT_EQ(sub->geometry() == c.saved, c.taken)
            << c.what << ": " << rectText(sub->geometry()).toStdString();
        // Holds in all cases: a refused geometry must still leave a whole window inside the frame.
        EXPECT_TRUE(mdiArea().contains(sub->geometry())) << c.what;
        EXPECT_TRUE(faultsOf(sub->widget()).isEmpty()) << c.what;
        closeAll();
    }
    // The hook belongs to a context shared beyond this test, and its file name leads into a
    // directory that goes with the fixture.
    uiContext().geometryFile = nullptr;
}

// Runs the three tests above once per language; SetUp reads the value through GetParam().
INSTANTIATE_TEST_SUITE_P(Languages, EveryWindow,
                         ::testing::Values(Language::English, Language::French),
                         [](const ::testing::TestParamInfo<Language>& language) {
                             // The text becomes part of the test's name, where GoogleTest allows
                             // letters, digits and underscores.
                             return language.param == Language::French ? "French" : "English";
                         });

} // namespace
} // namespace qb
