// The keys and the focus of the forms as a user presses them in the real frame: where the focus
// goes after a failed check, Enter and Escape, Tab and the tabs' mnemonics, the return to the
// browse, and the browse's locator.
#include "app/ProcedureRegistry.h"
#include "core/data/DataDictionary.h"
#include "core/frame/MainFrame.h"
#include "core/frame/SelectedPayer.h"
#include "filing/transmitter/UpdateTransmitter.h"
#include "platform/help/HelpViewer.h"
#include "records/payers/BrowsePayers.h"
#include "records/payers/UpdatePayer.h"
#include "records/recipients/BrowseRecipients.h"
#include "records/recipients/UpdateRecipient.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/RealFrame.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace qb {
namespace {

// Object names are written as plain literals in the case tables and calls; this makes the QString
// that findChild() and the focus comparison need.
QString name(const char* n)
{
    return QString::fromLatin1(n);
}

// Gives "(none)" when nothing has the focus, so that a failed comparison tells a lost focus from a
// focused widget without an object name, which gives an empty text.
QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

// Builds a real frame over a fresh data folder with one payer for each test. The cases inside one
// test share that frame, so a loop has to close what it opened before its next round.
class KeysAndFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals are reset first, because the dictionary takes its file names from G on the
        // next line.
        test::resetGlobals(work, &config);
        dict = std::make_unique<DataDictionary>(G.fileNames(), sink);
        EXPECT_TRUE(dict->recipient.open());
        payer = test::addPayer(*dict, "Payer One");
        frame = test::openRealFrame(registry, sink);
    }
    void TearDown() override
    {
        // The frame goes before the dictionary, so that no window is left over data already
        // released. The sink and the temporary directories are still there at this point.
        test::closeRealFrame(frame);
        dict.reset();
    }
    // Finds an open window of the frame by its class. Callers test the result for null before they
    // use it.
    template <class W> W* window() const { return test::frameWindow<W>(*frame); }
    static void settle()
    {
        // A closed form is destroyed by a deferred delete, which processEvents() alone need not
        // deliver outside a running event loop. Sending those events by hand makes a QPointer to
        // the form null by the time a test looks at it; the last pass handles what the destruction
        // itself has queued, such as a change of focus.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    BrowseRecipients* recipients()
    {
        // The payer is selected before the menu item is triggered, since the browse lists the
        // recipients of the selected payer.
        selectPayer(payer, QStringLiteral("Payer One"));
        frame->item("BROWSERECIPIENTS")->trigger();
        settle();
        return window<BrowseRecipients>();
    }
    // The recipient form for a new recipient, opened with the browse's Insert key.
    UpdateRecipient* newRecipient(BrowseRecipients& browse)
    {
        QTest::keyClick(browse.list(), Qt::Key_Insert);
        settle();
        return window<UpdateRecipient>();
    }
    // Takes the user's way to each form: a recipient through its browse and Insert, a payer
    // through its browse and Return, and for another name the transmitter's menu item, which has
    // no browse in between. Returns null when the browse on the way did not open.
    UpdateForm* openForm(const char* procedure)
    {
        const QString p = name(procedure);
        if (p == u"UpdateRecipient") {
            BrowseRecipients* browse = recipients();
            return browse ? newRecipient(*browse) : nullptr;
        }
        if (p == u"UpdatePayer") {
            frame->item("BROWSEPAYERS")->trigger();
            settle();
            auto* browse = window<BrowsePayers>();
            if (!browse)
                return nullptr;
            QTest::keyClick(browse->list(), Qt::Key_Return); // change the one payer
            settle();
            return window<UpdatePayer>();
        }
        frame->item("DISKFILETRANSMITTER")->trigger();
        settle();
        return window<UpdateTransmitter>();
    }
    // Gives the entry the focus as a click would, and types over its text.
    static void typeOver(UpdateForm& form, const char* entry, const char* text)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on. On success the
        // focus stays in the entry, which is why callers can send the next key to
        // QApplication::focusWidget().
        auto* e = form.findChild<QLineEdit*>(name(entry));
        ASSERT_NE(e, nullptr) << entry;
        focusControl(e);
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(text));
    }
    static void clickTab(QTabWidget& tabs, int tab)
    {
        // tabRect() is in the tab bar's coordinates, so the bar is the widget clicked. A real
        // click is used instead of setCurrentIndex() to show that the bar still answers the mouse.
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(tab).center());
    }

    // Members are destroyed in reverse order, so the directories and the sink, declared first,
    // outlive the dictionary and the frame that use them.
    QTemporaryDir work, config;
    test::RecordingSink sink;
    // Takes the place of the user at message boxes: it records each one shown and replies with the
    // answers queued by answerNext().
    test::MessageRecorder boxes;
    std::unique_ptr<DataDictionary> dict;
    std::int32_t payer = 0;
    Launcher registry;
    std::unique_ptr<MainFrame> frame;
};

TEST_F(KeysAndFocus, AFailedCheckBringsTheTabOfItsFieldToTheFront)
{
    // In each case `from` differs from `tab`. Were they equal, the field's page would be in front
    // already and the check of the switch would prove nothing.
    struct Case {
        const char* window;
        const char* tabs; // the tab widget
        std::function<void(UpdateForm&)> spoil;
        int from;          // the tab shown when OK is pressed
        int tab;           // the tab holding the field
        const char* field; // focused after the check
    } cases[] = {
        {"UpdateRecipient", "SHEET", [](UpdateForm& f) { typeOver(f, "EMP_SIN_1", "123 456 789"); },
         4, 0, "EMP_SIN_1"},
        {"UpdateRecipient", "SHEET", [](UpdateForm& f) { typeOver(f, "L_PROV", "ZZ"); }, 4, 1,
         "L_PROV"},
        {"UpdateRecipient", "SHEET",
         [](UpdateForm& f) {
             // The field expected to get the focus is not one typed into: a foreign tax of 10
             // without a foreign gross sends the user to the empty gross, on the same page as the
             // tax.
             typeOver(f, "EMP_SURNAME_1", "Roy");
             typeOver(f, "EMP_FOREIGNTAX", "10");
         },
         0, 3, "EMP_FOREIGNGROSS"},
        {"UpdatePayer", "CURRENTTAB", [](UpdateForm& f) { typeOver(f, "L_SLIPPROV", "ZZ"); }, 3, 0,
         "L_SLIPPROV"},
        {"UpdatePayer", "CURRENTTAB",
         [](UpdateForm& f) { typeOver(f, "PYR_UNCLAIMEDAMOUNTS", "12,34"); }, 0, 2,
         "PYR_UNCLAIMEDAMOUNTS"},
        {"UpdateTransmitter", "CURRENTTAB",
         [](UpdateForm& f) {
             QTest::mouseClick(f.findChild<QRadioButton*>(name("TRA_TECHSEX_F")), Qt::LeftButton);
             typeOver(f, "TRA_SERIAL_R3_LASER", "abc");
         },
         0, 1, "TRA_SERIAL_R3_LASER"},
        {"UpdateTransmitter", "CURRENTTAB",
         [](UpdateForm& f) {
             QTest::mouseClick(f.findChild<QRadioButton*>(name("TRA_TECHSEX_F")), Qt::LeftButton);
             typeOver(f, "TRA_TECHEXTENSION", "12345");
         },
         1, 0, "TRA_TECHEXTENSION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.field);
        // The QPointer turns null when the form is destroyed, which is how the test tells a save
        // that went through from one that was refused.
        QPointer<UpdateForm> form = openForm(c.window);
        ASSERT_TRUE(form);
        auto* tabs = form->findChild<QTabWidget*>(name(c.tabs));
        ASSERT_NE(tabs, nullptr);
        c.spoil(*form);
        // The click has to work although the bad value is already typed: the entry must not hold
        // the user on its page, and the check is left to OK.
        clickTab(*tabs, c.from);
        ASSERT_EQ(tabs->currentIndex(), c.from);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        settle();
        ASSERT_TRUE(form) << "saved";
        EXPECT_EQ(focusName(), name(c.field));
        // The page, the tab bar and the focus are compared separately, as they must agree: a
        // highlighted tab over another page, or a focus inside a hidden page, fails here.
        EXPECT_EQ(tabs->currentIndex(), c.tab);
        EXPECT_EQ(tabs->tabBar()->currentIndex(), c.tab);
        EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        // The tab that was in front before answers a click again.
        clickTab(*tabs, c.from);
        EXPECT_EQ(tabs->currentIndex(), c.from);
        EXPECT_TRUE(tabs->currentWidget()->isVisible());
        // The answer is queued before cancel(), because the question about the typed changes is
        // asked and answered inside that call.
        boxes.answerNext(Answer::Yes);
        form->cancel();
        // Closes the browse under the form as well, so that the next case starts from an empty
        // frame and window() cannot find a window left from this one.
        frame->mdiArea()->closeAllSubWindows();
        settle();
    }
}

TEST_F(KeysAndFocus, EnterInAFormSavesAsOkDoes)
{
    BrowseRecipients* browse = recipients();
    ASSERT_NE(browse, nullptr);
    QPointer<UpdateRecipient> form = newRecipient(*browse);
    ASSERT_TRUE(form);
    typeOver(*form, "EMP_SURNAME_1", "Tremblay");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(form);
    ASSERT_EQ(browse->pager().rows().size(), 1u);
    // The stored name is put together from surname and given name. With no given name the comma
    // stays, so "Tremblay" is kept as "Tremblay,".
    EXPECT_EQ(dict->recipient.record(browse->pager().rows()[0]).NAME_01,
              QStringLiteral("Tremblay,"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.titles().join(u',').toStdString();

    // The keypad's Enter in an amount takes the amount, then saves.
    form = newRecipient(*browse);
    ASSERT_TRUE(form);
    typeOver(*form, "EMP_SURNAME_1", "Roy");
    typeOver(*form, "EMP_DVDACTUAL_10", "80");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_FALSE(form);
    ASSERT_EQ(browse->pager().rows().size(), 2u);
    // The new recipient is row 0, not row 1, because the rows are in name order and "Roy," comes
    // before "Tremblay,".
    const Recipient roy = dict->recipient.record(browse->pager().rows()[0]);
    EXPECT_EQ(roy.DVDACTUAL_10, Money::fromCents(8000));
    // Only the actual amount was typed. The taxable one is worked out from it at 125%: 80.00 gives
    // 100.00, or 10000 cents. It is right only if the entry's text was taken before the record was
    // saved.
    EXPECT_EQ(roy.DVDTAXABLE_11, Money::fromCents(10000));
}

TEST_F(KeysAndFocus, EscapeCancelsAFormAndAsksFirstWhenSomethingChanged)
{
    BrowseRecipients* browse = recipients();
    ASSERT_NE(browse, nullptr);
    // A form without changes closes without a question. With changes, No keeps it open and Yes
    // drops what was typed.
    struct Case {
        const char* typed; // nullptr: nothing changed
        std::vector<Answer> answers;
        bool asked;
        bool stays;
    } cases[] = {
        {nullptr, {}, false, false},
        {"Gagnon", {Answer::No}, true, true},
        {"Gagnon", {Answer::Yes}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "unchanged");
        // Clears the boxes of the round before, since the count below is for this case alone.
        boxes.clear();
        QPointer<UpdateRecipient> form = newRecipient(*browse);
        ASSERT_TRUE(form);
        if (c.typed)
            typeOver(*form, "EMP_SURNAME_1", c.typed);
        for (const Answer a : c.answers)
            boxes.answerNext(a);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        ASSERT_EQ(boxes.shown().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Changes will be lost!"));
        }
        EXPECT_EQ(static_cast<bool>(form), c.stays);
        if (form) {
            // Still there with what was typed, the focus where it was.
            EXPECT_EQ(focusName(), QStringLiteral("EMP_SURNAME_1"));
            // Only the case answered with No gets here. The form has to go before the next round
            // presses Insert on the browse.
            boxes.answerNext(Answer::Yes);
            form->cancel();
            settle();
        }
    }
    // Three new recipients were begun and cancelled, and none may have left a record behind, not
    // even the one whose cancel was refused at first.
    EXPECT_TRUE(browse->pager().rows().empty());
}

TEST_F(KeysAndFocus, EscapeClosesTheHelpWindow)
{
    BrowseRecipients* browse = recipients();
    ASSERT_NE(browse, nullptr);
    QTest::keyClick(browse->list(), Qt::Key_F1);
    settle();
    QWidget* help = nullptr;
    // The help is a top-level window outside the frame's MDI area, so it is looked for among the
    // application's windows and not with window().
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<HelpViewer*>(w) && w->isVisible())
            help = w;
    ASSERT_NE(help, nullptr);
    QApplication::setActiveWindow(help);
    // focusWidget() is null when no child of the window has been given the focus; the key then
    // goes to the window itself.
    QTest::keyClick(help->focusWidget() ? help->focusWidget() : help, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.titles().join(u',').toStdString();
}

TEST_F(KeysAndFocus, TabNeverReachesAControlThatCannotBeSeenAndTheTabKeysMoveTheFocus)
{
    BrowseRecipients* browse = recipients();
    ASSERT_NE(browse, nullptr);
    QPointer<UpdateRecipient> form = newRecipient(*browse);
    ASSERT_TRUE(form);
    auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("SHEET"));
    // Round every page: Tab goes through every control shown and only those.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tab);
        clickTab(*tabs, tab);
        // Each tour starts inside the page just shown, not on the tab bar that was clicked.
        focusFirstControl(tabs->currentWidget());
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            // An ASSERT, because the lines below and the next key press use the widget.
            ASSERT_NE(w, nullptr) << i;
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            // Tab must also stay within the form and not wander into the browse or the frame.
            EXPECT_TRUE(form->isAncestorOf(w)) << w->objectName().toStdString();
        }
    }
    // Out of box 24, then Alt+M: what is typed next is the interest.
    clickTab(*tabs, 2);
    typeOver(*form, "EMP_DVDACTUAL_24", "100");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible());
    // The mnemonic has to move the focus along with the page, from index 2 to 3. If only the page
    // changed, the digits typed next would go into an entry that is no longer visible.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(tabs->currentIndex(), 3);
    auto* typedInto = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(typedInto, nullptr) << focusName().toStdString();
    EXPECT_TRUE(tabs->widget(3)->isAncestorOf(typedInto));
    QTest::keyClicks(typedInto, QStringLiteral("2500.00"));
    EXPECT_EQ(typedInto->text(), QStringLiteral("2500.00"));
    // From the OK button too.
    form->findChild<QPushButton*>(QStringLiteral("OK"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(tabs->currentIndex(), 4);
    EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget()))
        << focusName().toStdString();
    boxes.answerNext(Answer::Yes);
    form->cancel();
    settle();
}

TEST_F(KeysAndFocus, AFormThatClosesGivesTheFocusBackToItsBrowseRow)
{
    BrowseRecipients* browse = recipients();
    ASSERT_NE(browse, nullptr);
    // activeSubWindow() returns the MDI wrapper and not the browse inside it, so the wrapper is
    // what has to be compared below.
    QMdiSubWindow* browseFrame = qobject_cast<QMdiSubWindow*>(browse->parentWidget());
    ASSERT_NE(browseFrame, nullptr);
    // Saved with OK, cancelled with Escape, changed from the row.
    const std::function<void(UpdateRecipient&)> closes[] = {
        [](UpdateRecipient& f) {
            typeOver(f, "EMP_SURNAME_1", "Tremblay");
            QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        },
        [](UpdateRecipient&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
        [](UpdateRecipient& f) {
            typeOver(f, "EMP_GIVEN_1", "Marie");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        },
    };
    int n = 0;
    for (const auto& close : closes) {
        SCOPED_TRACE(n);
        QPointer<UpdateRecipient> form;
        // Rounds 0 and 1 open a new recipient; round 2 changes the row that round 0 saved, so the
        // order of the list above matters.
        if (n++ < 2) {
            form = newRecipient(*browse);
        } else {
            QTest::keyClick(browse->list(), Qt::Key_Return);
            settle();
            form = window<UpdateRecipient>();
        }
        ASSERT_TRUE(form);
        // The focus must have left the list first, or finding it there after the close would show
        // nothing.
        EXPECT_NE(QApplication::focusWidget(), browse->list());
        close(*form);
        settle();
        EXPECT_FALSE(form);
        EXPECT_EQ(frame->mdiArea()->activeSubWindow(), browseFrame);
        EXPECT_EQ(QApplication::focusWidget(), browse->list()) << focusName().toStdString();
        // The list has one row in each round: round 0 adds it, the cancelled round adds none, and
        // round 2 changes it in place.
        EXPECT_EQ(browse->pager().current(), 0);
    }
    EXPECT_EQ(dict->recipient.record(browse->pager().rows()[0]).NAME_01,
              QStringLiteral("Tremblay, Marie"));
}

TEST_F(KeysAndFocus, AnAltLetterThatMatchesNothingIsNotTypedIntoTheLocator)
{
    // Gives the list a row that the letter "o" would find, so that a stray letter has something to
    // match.
    test::addRecipient(*dict, payer, "Olsen", 1, 0);
    BrowseRecipients* browse = recipients();
    ASSERT_NE(browse, nullptr);
    browse->list()->setFocus();
    QTest::keyClick(browse->list(), Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(browse->locator()->text(), QString());
    QTest::keyClick(browse->list(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(browse->locator()->text(), QString());
    // Typing still goes there.
    QTest::keyClick(browse->list(), Qt::Key_O);
    // The key is sent without Shift, hence the small letter.
    EXPECT_EQ(browse->locator()->text(), QStringLiteral("o"));
}

} // namespace
} // namespace qb
