// The frame's child windows as a user moves between them: which one is in front after a save,
// the Window menu's list of open windows, and maximized windows beside fixed-size ones.
#include "core/frame/MainFrame.h"
#include "core/frame/SelectedPayer.h"
#include "platform/ui/DisabledLook.h"
#include "records/payers/BrowsePayers.h"
#include "records/recipients/BrowseRecipients.h"
#include "records/recipients/PayerCounts.h"
#include "records/recipients/ShowTotals.h"
#include "records/recipients/UpdateRecipient.h"
#include "support/DataFixture.h"
#include "support/JobWait.h"
#include "support/MessageRecorder.h"
#include "support/RealFrame.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

template <class W> W* child(QWidget& w, const char* name)
{
    W* c = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class ChildWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetGlobals(work, &config);
        dict = std::make_unique<DataDictionary>(G.fileNames(), sink);
        ASSERT_TRUE(dict->recipient.open());
        payer = test::addPayer(*dict, "Payer One");
        frame = test::openRealFrame(registry, sink);
    }
    void TearDown() override { test::closeRealFrame(frame); }
    template <class W> W* window() const { return test::frameWindow<W>(*frame); }
    QMdiSubWindow* subOf(QWidget* w) const
    {
        return qobject_cast<QMdiSubWindow*>(w->parentWidget());
    }
    // Opens the payer browse, selects the payer and opens its recipients.
    std::pair<BrowsePayers*, BrowseRecipients*> openBoth()
    {
        frame->item("BROWSEPAYERS")->trigger();
        auto* payers = window<BrowsePayers>();
        EXPECT_NE(payers, nullptr);
        QTest::mouseClick(child<QPushButton>(*payers, "SELECT_2"), Qt::LeftButton);
        frame->item("BROWSERECIPIENTS")->trigger();
        auto* recipients = window<BrowseRecipients>();
        EXPECT_NE(recipients, nullptr);
        return {payers, recipients};
    }
    // Inserts a recipient with interest through the browse's form.
    void insertRecipient(BrowseRecipients& browse, const char* surname)
    {
        QTest::mouseClick(child<QPushButton>(browse, "INSERT"), Qt::LeftButton);
        QPointer<UpdateRecipient> f = window<UpdateRecipient>();
        ASSERT_TRUE(f);
        auto* name = child<QLineEdit>(*f, "EMP_SURNAME_1");
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(surname));
        auto* interest = child<QLineEdit>(*f, "EMP_CDNINTEREST");
        interest->selectAll();
        QTest::keyClicks(interest, QStringLiteral("10.00"));
        QTest::mouseClick(child<QPushButton>(*f, "OK"), Qt::LeftButton);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(f);
    }

    // The "T5" totals of the browse's payer, once their recount has ended.
    ShowTotals* federalTotals(BrowseRecipients& browse)
    {
        QTest::mouseClick(child<QPushButton>(browse, "TOTALS_T5"), Qt::LeftButton);
        auto* totals = window<ShowTotals>();
        if (totals && totals->runner().isRunning()) {
            EXPECT_TRUE(test::waitForPart(totals->runner()));
        }
        QApplication::processEvents();
        return totals;
    }

    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
    std::unique_ptr<DataDictionary> dict;
    std::int32_t payer = 0;
    Launcher registry;
    std::unique_ptr<MainFrame> frame;
};

// A save in the recipient browse moves the payer's counters: the payer browse shows them at once
// and stays where it is, behind the recipient browse, maximized or not.
TEST_F(ChildWindows, ARecipientSaveLeavesItsBrowseInFrontAndThePayerCountersCurrent)
{
    auto [payers, recipients] = openBoth();
    ASSERT_TRUE(payers && recipients);
    struct Case {
        const char* what;
        bool maximized;
        bool insert; // else the highlighted recipient is deleted
        const char* onFile;
        const char* t5;
    } cases[] = {
        {"insert", false, true, "1", "1"},
        {"insert, maximized", true, true, "2", "2"},
        {"delete, maximized", true, false, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.maximized)
            subOf(recipients)->showMaximized();
        if (c.insert) {
            insertRecipient(*recipients, "Roy");
        } else {
            sink.answerNext(Answer::Yes);
            QTest::mouseClick(child<QPushButton>(*recipients, "DELETE"), Qt::LeftButton);
        }
        QApplication::processEvents();
        EXPECT_EQ(frame->activeChild(), recipients);
        EXPECT_EQ(frame->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(),
                  subOf(recipients));
        EXPECT_EQ(subOf(recipients)->isMaximized(), c.maximized);
        EXPECT_EQ(child<QLabel>(*payers, "PYR_NUMBERONFILE")->text(),
                  QString::fromLatin1(c.onFile));
        EXPECT_EQ(child<QLabel>(*payers, "PYR_NUMBERSLIPST5")->text(), QString::fromLatin1(c.t5));
        EXPECT_EQ(child<QLabel>(*payers, "PYR_NUMBERSLIPSR3")->text(), QStringLiteral("0"));
    }
    // The totals' recount, which runs as a job, mends counters that went wrong elsewhere.
    ASSERT_TRUE(dict->payer.addToCounter(payer, "NUMBERONFILE", 40));
    payers->refresh();
    ASSERT_EQ(child<QLabel>(*payers, "PYR_NUMBERONFILE")->text(), QStringLiteral("41"));
    ShowTotals* totals = federalTotals(*recipients);
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(child<QLabel>(*payers, "PYR_NUMBERONFILE")->text(), QStringLiteral("1"));
    EXPECT_EQ(frame->activeChild(), totals);
    // Only the delete's confirmation was asked.
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::ConfirmDelete});
    EXPECT_TRUE(sink.own().empty());
}

// The Window menu lists the open windows after its arrangement items, in the order they opened,
// the active one checked; choosing one brings it forward, restored when it was minimized.
TEST_F(ChildWindows, TheWindowMenuListsTheOpenWindowsAndChoosingOneActivatesIt)
{
    struct Case {
        Language language;
        QStringList arrange;
        const char16_t* payers;
        const char16_t* recipients;
    } cases[] = {
        {Language::English,
         {QStringLiteral("T&ile"), QStringLiteral("&Cascade"), QStringLiteral("&Arrange Icons")},
         u"&1 Browse the Payers",
         u"&2 Browse the Recipient File"},
        {Language::French,
         {QStringLiteral("&Mosaique"), QStringLiteral("&Cascade"),
          QString::fromUtf16(u"&Aligner icônes")},
         u"&1 Parcourir les Payeurs",
         u"&2 Parcourir les Bénéficiaires"},
    };
    QMenu* menu = frame->menu("WINDOWMENU");
    ASSERT_NE(menu, nullptr);
    const auto items = [menu] {
        menu->popup(QPoint(0, 0));
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        menu->hide();
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.language));
        if (G.Language != c.language)
            frame->switchLanguage();
        EXPECT_EQ(items(), c.arrange) << "no window open";
        auto [payers, recipients] = openBoth();
        ASSERT_TRUE(payers && recipients);
        frame->item("HELPABOUT")->trigger();
        Window* about = frame->activeChild();
        ASSERT_NE(about, nullptr);
        ASSERT_NE(about, recipients);
        subOf(recipients)->showMinimized();
        frame->mdiArea()->setActiveSubWindow(subOf(about));

        QStringList expected = c.arrange;
        expected << QStringLiteral("-") << QString::fromUtf16(c.payers)
                 << QString::fromUtf16(c.recipients)
                 << QStringLiteral("&3 ") + about->windowTitle();
        EXPECT_EQ(items(), expected);
        QAction* third = menu->findChild<QAction*>(QStringLiteral("WINDOW_3"));
        ASSERT_NE(third, nullptr);
        EXPECT_TRUE(third->isChecked());

        const struct {
            const char* item;
            Window* window;
        } choices[] = {{"WINDOW_1", payers}, {"WINDOW_2", recipients}, {"WINDOW_3", about}};
        for (const auto& choice : choices) {
            items();
            QAction* a = menu->findChild<QAction*>(QString::fromLatin1(choice.item));
            ASSERT_NE(a, nullptr) << choice.item;
            a->trigger();
            EXPECT_EQ(frame->activeChild(), choice.window) << choice.item;
            EXPECT_FALSE(subOf(choice.window)->isMinimized()) << choice.item;
        }
        frame->mdiArea()->closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// While a window is maximized, a window sized by its content (the totals) opens normal, framed,
// at its own size, and the maximized one stays so behind it; a sizable window follows the
// maximized one, as the frame always did.
TEST_F(ChildWindows, AFixedSizeWindowOpensNormalAndFramedWhileAnotherIsMaximized)
{
    frame->resize(1280, 1000);
    auto [payers, recipients] = openBoth();
    ASSERT_TRUE(payers && recipients);
    subOf(recipients)->showMaximized();
    ShowTotals* totals = federalTotals(*recipients);
    ASSERT_NE(totals, nullptr);
    QMdiSubWindow* sub = subOf(totals);
    EXPECT_EQ(frame->activeChild(), totals);
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Its own size, inside a frame with a title bar.
    EXPECT_GE(totals->width(), totals->sizeHint().width());
    EXPECT_GE(totals->height(), totals->sizeHint().height());
    EXPECT_LT(totals->width(), frame->mdiArea()->viewport()->width() / 2);
    EXPECT_GT(totals->geometry().top(), 0);
    EXPECT_GT(sub->height(), totals->height());
    EXPECT_TRUE(subOf(recipients)->isMaximized());
    // Not stretched either.
    const QSize own = sub->size();
    sub->resize(own + QSize(200, 200));
    EXPECT_EQ(sub->size(), own);
    QTest::mouseClick(child<QPushButton>(*totals, "PROGRESS_CLOSE"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame->activeChild(), recipients);
    EXPECT_TRUE(subOf(recipients)->isMaximized());

    frame->item("HELPABOUT")->trigger();
    Window* about = frame->activeChild();
    ASSERT_NE(about, recipients);
    EXPECT_TRUE(subOf(about)->isMaximized());
    EXPECT_EQ(subOf(about)->size(), frame->mdiArea()->viewport()->size());
}

// The name lines built from the persons are disabled: their text reads on their background.
TEST_F(ChildWindows, ADisabledNameLineIsReadable)
{
    auto [payers, recipients] = openBoth();
    ASSERT_TRUE(payers && recipients);
    struct Case {
        char type;
        const char* line;
    } cases[] = {{'1', "EMP_NAME_01"}, {'2', "EMP_NAME_02"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QTest::mouseClick(child<QPushButton>(*recipients, "INSERT"), Qt::LeftButton);
        QPointer<UpdateRecipient> f = window<UpdateRecipient>();
        ASSERT_TRUE(f);
        child<QRadioButton>(*f, (std::string("EMP_RCPTTYPE_") + c.type).c_str())->click();
        QTest::keyClicks(child<QLineEdit>(*f, "EMP_SURNAME_1"), QStringLiteral("Tremblay"));
        QTest::keyClicks(child<QLineEdit>(*f, "EMP_SURNAME_2"), QStringLiteral("Roy"));
        auto* line = child<QLineEdit>(*f, c.line);
        EXPECT_FALSE(line->isEnabled());
        EXPECT_FALSE(line->text().isEmpty());
        const QPalette p = line->palette();
        const QColor text = p.color(QPalette::Disabled, QPalette::Text);
        const QColor background = p.color(QPalette::Disabled, QPalette::Base);
        EXPECT_EQ(background, QColor(225, 255, 255));
        EXPECT_GE(contrastRatio(text, background), kReadableContrast)
            << text.name().toStdString() << " on " << background.name().toStdString();
        // What is drawn is that palette: the background behind the text, and the text.
        const QImage drawn = line->grab().toImage();
        const QColor behind = drawn.pixelColor(drawn.width() - 4, drawn.height() / 2);
        EXPECT_EQ(behind, background);
        double darkest = 1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width() / 2; ++x)
                darkest = std::max(darkest, contrastRatio(drawn.pixelColor(x, y), behind));
        EXPECT_GE(darkest, kReadableContrast);
        boxes.answerNext(Answer::Yes); // the changes are let go
        QTest::mouseClick(child<QPushButton>(*f, "CANCEL"), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(f);
    }
}

} // namespace
} // namespace qb
