/*
 * Drives the preferences window with simulated keys and clicks and compares three places
 * afterwards: the global settings G, the ini file at G.iniPath() and the lookup table. Typed
 * values stay in the window until Close, which checks the province, derives its id and country,
 * and then updates G and the file together. The tests reach the window by different routes: opened
 * directly, through a launcher with a single entry, and through the full procedure registry. The
 * globals are reset before each test, because the window and the helpers both work through G.
 */
#include "core/windows/Preferences.h"

#include "app/ProcedureRegistry.h"
#include "core/frame/LanguageSwitch.h"
#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "platform/settings/IniFile.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qb {
namespace {

class PreferencesWindow : public ::testing::Test {
protected:
    void SetUp() override { test::resetGlobals(work, &config); }
    // Reads the expected id from the lookup table instead of fixing it in the test. TOPIC and
    // ABBREVIATION form the search key, so both are set before the fetch. A missing code gives -1.
    std::int32_t idOf(int topic, const char* code)
    {
        DataDictionary d(FileNames::of(work.path(), work.path(), G.lookupPath()), sink);
        d.lookup.open();
        d.lookup.rec().TOPIC = topic;
        d.lookup.rec().ABBREVIATION = QString::fromLatin1(code);
        return d.lookup.tryFetch(Lookup::Key_Code) ? d.lookup.rec().AUTOINC : -1;
    }
    // Opens the settings file anew on each call, so the answer comes from what was written and not
    // from G.
    QString ini(const char* key) const
    {
        return IniFile(G.iniPath()).read(QStringLiteral("Global"), QString::fromLatin1(key));
    }

    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
};

TEST_F(PreferencesWindow, CloseAppliesTheProvinceWithItsIdAndCountry)
{
    // The first two cases are accepted in lower case and stored in upper case: "on" becomes "ON"
    // with country CAN and id 4. An unknown code and an empty entry both keep the window from
    // closing.
    struct Case {
        const char* typed;
        bool closes;
        const char* country;
        int countryId;
    } cases[] = {
        {"on", true, "CAN", 4}, {"ny", true, "USA", 1}, {"zz", false, "", 0}, {"", false, "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this, the file written by an accepted case would make the later check that a
        // refused Close writes nothing fail.
        QFile::remove(G.iniPath());
        G.DEFAULTPROV = QStringLiteral("BC");
        G.DEFAULTPROVPDL = 183;
        G.DEFAULTCOUNTRY = QStringLiteral("CAN");
        // If closing destroys the window, the QPointer turns null and the delete at the end of the
        // loop does nothing. After a refused Close the window still exists and that delete removes
        // it.
        QPointer<Preferences> p = new Preferences(sink);
        p->open();
        QLineEdit* entry = p->findChild<QLineEdit*>(QStringLiteral("G_DEFAULTPROV"));
        ASSERT_NE(entry, nullptr);
        entry->selectAll();
        // The old code is removed by a key of its own, because the last case types nothing and
        // must still leave the entry empty.
        QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, QString::fromLatin1(c.typed));
        // Nothing is in force before Close.
        EXPECT_EQ(G.DEFAULTPROV, QStringLiteral("BC"));
        EXPECT_EQ(p->closePreferences(), c.closes);
        if (c.closes) {
            const QString code = QString::fromLatin1(c.typed).toUpper();
            EXPECT_EQ(G.DEFAULTPROV, code);
            // The code is passed as typed, so this comparison depends on Key_Code finding "on" as
            // well as "ON".
            EXPECT_EQ(G.DEFAULTPROVPDL, idOf(LookupTopic::ProvState, c.typed));
            EXPECT_EQ(G.DEFAULTCOUNTRY, QString::fromLatin1(c.country));
            EXPECT_EQ(G.DEFAULTCOUNTRYPDL, c.countryId);
            EXPECT_EQ(ini("DefaultProv"), code);
            EXPECT_EQ(ini("DefaultCountryPDL"), QString::number(c.countryId));
            // GreenBar was not touched in the window: Close also writes settings the user left
            // alone.
            EXPECT_EQ(ini("GreenBar"), QStringLiteral("1"));
        } else {
            EXPECT_FALSE(QFile::exists(G.iniPath()));
            EXPECT_EQ(G.DEFAULTPROV, QStringLiteral("BC"));
            EXPECT_EQ(G.DEFAULTPROVPDL, 183);
        }
        delete p.data();
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PreferencesWindow, OpenedFromTheMenuTypedAndClosedWritesTheSettings)
{
    Launcher launcher;
    // Declared ahead of the launcher entry so that the lambda can capture it by reference. The
    // lambda runs on the menu trigger, by which time the frame has been made.
    std::unique_ptr<MainFrame> frame;
    launcher.add(QStringLiteral("Preferences"),
                 [&frame, this](int) { frame->addChild(new Preferences(sink)); });
    frame = std::make_unique<MainFrame>(launcher);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    frame->item("FILEPREFERENCES")->trigger();
    QApplication::processEvents();
    auto* prefs = qobject_cast<Preferences*>(frame->activeChild());
    ASSERT_NE(prefs, nullptr);
    QLineEdit* entry = prefs->findChild<QLineEdit*>(QStringLiteral("G_DEFAULTPROV"));
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("mb"));
    QCheckBox* reports = prefs->findChild<QCheckBox*>(QStringLiteral("G_PREVIEWREPORTS"));
    // A single click turns the check box off, hence the "0" expected for PreviewRprtsT5 below.
    QTest::mouseClick(reports, Qt::LeftButton);
    QTest::mouseClick(prefs->findChild<QPushButton*>(QStringLiteral("CLOSE")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(ini("DefaultProv"), QStringLiteral("MB"));
    EXPECT_EQ(ini("DefaultCountry"), QStringLiteral("CAN"));
    EXPECT_EQ(ini("PreviewRprtsT5"), QStringLiteral("0"));
    EXPECT_EQ(ini("DefaultProvPDL"), QString::number(idOf(LookupTopic::ProvState, "MB")));
}

// Unlike the tests above, nothing selects the text here. Gaining the focus has to do that,
// otherwise "ON" would be added to "BC" instead of replacing it.
TEST_F(PreferencesWindow, TypingIntoTheEntryAsItGetsTheFocusReplacesTheProvince)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> beforeTyping;
    } cases[] = {
        {"as the window opens", {}},
        {"back with Backtab from the check box", {{Qt::Key_Tab, {}}, {Qt::Key_Backtab, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(G.iniPath());
        G.DEFAULTPROV = QStringLiteral("BC");
        Launcher launcher;
        fillProcedureRegistry(launcher, sink);
        MainFrame frame(launcher);
        frame.show();
        // Qt reports a focus widget only while one of the application's windows is active, and the
        // keys below are sent to that widget.
        QApplication::setActiveWindow(&frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        frame.item("FILEPREFERENCES")->trigger();
        QApplication::processEvents();
        auto* prefs = qobject_cast<Preferences*>(frame.activeChild());
        ASSERT_NE(prefs, nullptr);
        for (const auto& [key, modifiers] : c.beforeTyping) {
            // The focus widget is asked for again before each key, since Tab has moved it by the
            // time Backtab is sent.
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QApplication::processEvents();
        }
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QStringLiteral("G_DEFAULTPROV"));
        // A lookup browse that opens is a modal dialog: it is cancelled and counted.
        int browses = 0;
        // A modal dialog opened by a key would block keyClicks in its own event loop. The timer
        // still fires there, so the dialog is rejected and the test goes on to fail on the count
        // instead of hanging.
        QTimer cancelBrowse;
        QObject::connect(&cancelBrowse, &QTimer::timeout, [&browses] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++browses;
                dialog->reject();
            }
        });
        cancelBrowse.start(20);
        QTest::keyClicks(focused, QStringLiteral("ON"));
        cancelBrowse.stop();
        // After the "O" the entry holds an unfinished code, and even that must not open the
        // browse.
        EXPECT_EQ(browses, 0);
        EXPECT_EQ(prefs->provinceCode(), QStringLiteral("ON"));
        QTest::mouseClick(prefs->findChild<QPushButton*>(QStringLiteral("CLOSE")), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(frame.mdiArea()->subWindowList().isEmpty());
        EXPECT_EQ(G.DEFAULTPROV, QStringLiteral("ON"));
        EXPECT_EQ(ini("DefaultProv"), QStringLiteral("ON"));
        EXPECT_EQ(ini("DefaultProvPDL"), QString::number(idOf(LookupTopic::ProvState, "ON")));
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PreferencesWindow, FrenchTextsWhenOpenedInFrench)
{
    // Set before the window is built, so that construction and opening both see French.
    G.Language = Language::French;
    Preferences p(sink);
    // The window lives on the stack, so Qt must not delete it when it closes.
    p.setAttribute(Qt::WA_DeleteOnClose, false);
    p.open();
    EXPECT_EQ(p.windowTitle(), QString::fromUtf16(u"Préférences"));
    EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("CLOSE"))->text(),
              QStringLiteral("&Fermer"));
}

} // namespace
} // namespace qb
