// The real frame under the offscreen platform, with a launcher of the test's own.
#include "core/frame/MainFrame.h"

#include "core/settings/Globals.h"
#include "platform/settings/IniFile.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace qb {
namespace {

// Gives the frame a launcher whose procedures only record their name and mode, so a test can see
// what a menu item starts without opening any window.
class Frame : public ::testing::Test {
protected:
    // Registers a recorder for each procedure in the menu table except the unbuilt ones. p is
    // captured by value, as the recorder runs long after this loop.
    void SetUp() override
    {
        test::resetGlobals(work, &config);
        for (const MenuItemDef& def : frameMenuItems()) {
            if (!def.procedure)
                continue;
            const QString p = QString::fromLatin1(def.procedure);
            if (unbuilt.count(p))
                continue;
            launcher.add(p, [this, p](int mode) { started.emplace_back(p, mode); });
        }
    }
    QString text(const char* item) const { return frame->item(item)->text(); }

    QTemporaryDir work, config;
    Launcher launcher;
    // Left out of the launcher on purpose; the frame has to show their items disabled.
    std::set<QString> unbuilt{QStringLiteral("RptAuditQue"), QStringLiteral("GovtGuides")};
    std::vector<std::pair<QString, int>> started;
    test::MessageRecorder boxes;
    // Made by each test after it has set the globals it needs. Declared last, it is destroyed
    // before the launcher it was built with.
    std::unique_ptr<MainFrame> frame;
};

TEST_F(Frame, EachMenuItemStartsItsProcedureWithItsMode)
{
    // With no payer selected, the recipients item would show a message box and start nothing, so a
    // nonzero value is needed for the loop to pass.
    G.SelectedPayer = 7;
    frame = std::make_unique<MainFrame>(launcher);
    for (const MenuItemDef& def : frameMenuItems()) {
        if (!def.procedure)
            continue;
        const QString p = QString::fromLatin1(def.procedure);
        QAction* a = frame->item(def.name);
        ASSERT_NE(a, nullptr) << def.name;
        if (unbuilt.count(p)) {
            EXPECT_FALSE(a->isEnabled()) << def.name;
            continue;
        }
        EXPECT_TRUE(a->isEnabled()) << def.name;
        // Cleared for each item, so the size check proves that one click starts exactly one
        // procedure.
        started.clear();
        a->trigger();
        ASSERT_EQ(started.size(), 1u) << def.name;
        EXPECT_EQ(started[0].first, p) << def.name;
        EXPECT_EQ(started[0].second, def.mode) << def.name;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// The item stays clickable with payer 0, but a click gives the message in the current language and
// starts nothing.
TEST_F(Frame, RecipientsWithoutASelectedPayerShowPayerRequired)
{
    struct Case {
        Language language;
        const char16_t* title;
        const char16_t* firstLine;
    } cases[] = {{Language::English, u"Payer Required", u"Before you can proceed,"},
                 {Language::French, u"Payeur requis", u"Avant de procéder,"}};
    for (const auto& c : cases) {
        G.Language = c.language;
        G.SelectedPayer = 0;
        // Built again for each language, after the globals are set.
        frame = std::make_unique<MainFrame>(launcher);
        started.clear();
        boxes.clear();
        frame->item("BROWSERECIPIENTS")->trigger();
        EXPECT_TRUE(started.empty());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, QString::fromUtf16(c.title));
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(QString::fromUtf16(c.firstLine)));
        EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Information);
    }
}

// English has two sets of texts: the first ones, and those applied with retexting on. They differ
// in small ways that must be kept: "&About Olvex ..." becomes "About &Olvex ...", and the T5 file
// item loses a double blank.
TEST_F(Frame, MenuTextsInFrenchAndTheEnglishRetexting)
{
    frame = std::make_unique<MainFrame>(launcher);
    struct Case {
        const char* item;
        const char16_t* english;
        const char16_t* french;
        const char16_t* retexted;
    } cases[] = {
        {"FILEFRENCH", u"&Français", u"&English", u"&Français"},
        {"FILEIMPORTWINDATA", u"&Import 2008 Data", u"&Importer données - 2008",
         u"&Import 2008 Data"},
        {"FILEIMPORTBRANNOCKDATA", u"Import &Brannock Data", u"Import &Brannock Data",
         u"Import &Brannock Data"},
        {"DISKFILEREVCAN", u"Make Rev&Can T5  file", u"Créer le fichier &T5",
         u"Make Rev&Can T5 file"},
        {"HELPSEARCH", u"&Search for Help On...", u"&Recherche dans l'aide ...",
         u"&Search for Help On ..."},
        {"HELPGUIDES", u"&Government Guides", u"&Guides sur Internet", u"Internet &Guides"},
        {"HELPABOUT", u"&About Olvex ...", u"À &propos Olvex ...", u"About &Olvex ..."},
        {"RPTAUDITFED", u"&T5", u"&T5", u"&T5"},
        {"PASTE", u"&Paste", u"&Co&ller", u"&Paste"},
        {"FORMST5ALL", u"Slips - Select &Payers", u"Feuillet - Choisir &Payeurs",
         u"Slips - Select &Payers"},
    };
    // The passes run on one frame, so each must replace all the texts of the one before; the last
    // returns from French to retexted English.
    const struct {
        Language language;
        bool retexting;
    } passes[] = {{Language::English, false}, {Language::French, false}, {Language::English, true}};
    for (const auto& pass : passes) {
        frame->applyMenuTexts(pass.language, pass.retexting);
        for (const auto& c : cases) {
            const char16_t* want = pass.language == Language::French ? c.french
                                   : pass.retexting                  ? c.retexted
                                                                     : c.english;
            EXPECT_EQ(text(c.item), QString::fromUtf16(want)) << c.item;
        }
    }
    // The last pass left the menus in English, so French is applied again before the titles are
    // checked.
    frame->applyMenuTexts(Language::French, false);
    EXPECT_EQ(frame->menu("FORMST5")->title(), QStringLiteral("T5"));
    EXPECT_EQ(frame->menu("DISKFILE")->title(), QStringLiteral("&Internet"));
    EXPECT_EQ(frame->menu("HELPMENU")->title(), QStringLiteral("&Aide"));
}

// The same item switches both ways and names the language it would switch to. Each switch must
// reach the menus, the status line, the lookup and help file names and the ini file without a
// restart.
TEST_F(Frame, SwitchingLanguageTwiceRetextsAtOnceAndRemembersTheChoice)
{
    frame = std::make_unique<MainFrame>(launcher);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("QB - 2009"));
    EXPECT_EQ(frame->statusZone2(), QStringLiteral("Data Dir = ") + work.path());
    const IniFile ini(G.iniPath());

    frame->item("FILEFRENCH")->trigger();
    EXPECT_EQ(G.Language, Language::French);
    EXPECT_EQ(frame->menu("FILEMENU")->title(), QStringLiteral("&Fichier"));
    EXPECT_EQ(text("FILEFRENCH"), QStringLiteral("&English"));
    EXPECT_EQ(text("BROWSEPAYERS"), QStringLiteral("&Payeurs"));
    EXPECT_EQ(frame->statusZone2(), QStringLiteral("Répertoire = ") + work.path());
    // Stored as a number: "1" for French, and "0" after switching back.
    EXPECT_EQ(ini.read(QStringLiteral("Global"), QStringLiteral("Language")), QStringLiteral("1"));
    EXPECT_EQ(G.LookupFile, QStringLiteral("French.TPS"));
    EXPECT_EQ(G.HelpFile, QStringLiteral("QBAide08.chm"));

    frame->item("FILEFRENCH")->trigger();
    EXPECT_EQ(G.Language, Language::English);
    EXPECT_EQ(frame->menu("FILEMENU")->title(), QStringLiteral("&File"));
    // Switching back gives the retexted English, not the first text "&Government Guides".
    EXPECT_EQ(text("HELPGUIDES"), QStringLiteral("Internet &Guides"));
    EXPECT_EQ(frame->statusZone2(), QStringLiteral("Data Dir = ") + work.path());
    EXPECT_EQ(ini.read(QStringLiteral("Global"), QStringLiteral("Language")), QStringLiteral("0"));
    EXPECT_EQ(G.HelpFile, QStringLiteral("QBHelp08.chm"));
    EXPECT_TRUE(boxes.shown().empty());
}

// The probe records each button it is handed, so the test can tell which toolbar actions reached
// the active child and in what order.
TEST_F(Frame, ToolbarButtonsActOnTheActiveChildWindow)
{
    class Probe : public Window {
    public:
        Probe() : Window(QStringLiteral("Probe"), QStringLiteral("Overview.htm")) {}
        bool toolbar(ToolbarButton b) override
        {
            pressed.push_back(b);
            return true;
        }
        std::vector<ToolbarButton> pressed;
    };
    frame = std::make_unique<MainFrame>(launcher);
    frame->show();
    auto* probe = new Probe;
    frame->addChild(probe);
    // Lets the pending events run before the active child is checked; without an active probe the
    // clicks below would not reach it.
    QApplication::processEvents();
    ASSERT_EQ(frame->activeChild(), probe);
    // Toolbar actions are found by object name, so renaming one in the frame breaks this lookup.
    frame->findChild<QAction*>(QStringLiteral("TOOLBAR_PAGEDOWN"))->trigger();
    frame->findChild<QAction*>(QStringLiteral("TOOLBAR_INSERT"))->trigger();
    EXPECT_EQ(probe->pressed,
              (std::vector<ToolbarButton>{ToolbarButton::PageDown, ToolbarButton::Insert}));
}

} // namespace
} // namespace qb
