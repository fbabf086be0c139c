/*
 * Checks the windows with web links, the About window, the program information file and the splash
 * window by clicking, sending events and reading what results. In the link tests a replaced
 * handler collects each address in a list, so nothing reaches a browser, and a recorder takes the
 * messages. The information file is compared with the built-in values that stand in for whatever
 * it lacks. The splash tests count calls of a start callback over a directory with a chosen number
 * of operators. Both fixtures overwrite the shared globals and put them back to defaults, so no
 * test depends on another's settings.
 */
#include "core/data/DataDictionary.h"
#include "core/settings/Globals.h"
#include "core/settings/ProgramInfo.h"
#include "core/startup/SplashStart.h"
#include "core/startup/StartUp.h"
#include "core/windows/AboutWindow.h"
#include "core/windows/GovtGuides.h"
#include "core/windows/InternetGateways.h"
#include "core/windows/OpenHyperlink.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/LinkOpener.h"
#include "platform/ui/ShowMessage.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace qb {
namespace {

const QString kFederalGuideEn = QStringLiteral(
    "https://www.canada.ca/en/revenue-agency/services/forms-publications/publications/t4015.html");
const QString kFederalGuideFr =
    QStringLiteral("https://www.canada.ca/fr/agence-revenu/services/formulaires-publications/"
                   "publications/t4015.html");
const QString kQuebecGuideEn =
    QStringLiteral("https://www.revenuquebec.ca/en/online-services/forms-and-publications/"
                   "current-details/rl-3-g/");
const QString kQuebecGuideFr =
    QStringLiteral("https://www.revenuquebec.ca/fr/services-en-ligne/formulaires-et-publications/"
                   "details-courant/rl-3-g/");
const QString kFederalFilingEn =
    QStringLiteral("https://www.canada.ca/en/revenue-agency/services/e-services/"
                   "filing-information-returns-electronically-t4-t5-other-types-returns-"
                   "overview.html");
const QString kFederalFilingFr =
    QStringLiteral("https://www.canada.ca/fr/agence-revenu/services/services-electroniques/"
                   "produire-declarations-renseignements-voie-electronique-t4-t5-autres-types-"
                   "declarations-apercu.html");
const QString kQuebecFilingEn = QStringLiteral("https://www.revenuquebec.ca/en/businesses/"
                                               "rl-slips-and-summaries/filing-rl-slips-and-"
                                               "summaries/");
const QString kQuebecFilingFr = QStringLiteral("https://www.revenuquebec.ca/fr/entreprises/"
                                               "releves-et-sommaires/production-des-releves-et-"
                                               "sommaires/");

// Where a prepared file is submitted.
const QString kFederalGatewayEn =
    QStringLiteral("https://www.canada.ca/en/revenue-agency/services/e-services/"
                   "filing-information-returns-electronically-t4-t5-other-types-returns-overview/"
                   "filing-information-returns-electronically-t4-t5-other-types-returns-file.html");
// Not the filing address with something added: the folder here says "autres-genres" where the
// filing page says "autres-types". Neither can be derived from the other.
const QString kFederalGatewayFr =
    QStringLiteral("https://www.canada.ca/fr/agence-revenu/services/services-electroniques/"
                   "produire-declarations-renseignements-voie-electronique-t4-t5-autres-genres-"
                   "declarations-apercu/"
                   "produire-declarations-renseignements-voie-electronique-t4-t5-autres-genres-"
                   "declarations-produire.html");
const QString kQuebecGatewayEn = QStringLiteral(
    "https://www.revenuquebec.ca/en/businesses/rl-slips-and-summaries/"
    "sending-rl-slips-and-summaries/sending-rl-slips-and-summaries-to-revenu-quebec-online/");
const QString kQuebecGatewayFr = QStringLiteral(
    "https://www.revenuquebec.ca/fr/entreprises/releves-et-sommaires/"
    "transmission-de-releves-et-de-sommaires/transmission-a-revenu-quebec-par-internet/");

// The windows with a link handler that records what it is asked to open.
class Links : public ::testing::Test {
protected:
    // The globals are emptied before the paths are set, so language and operator start from their
    // defaults. DataPath ends in a slash, the other two paths do not.
    void SetUp() override
    {
        G = Globals{};
        G.ProgramPath = work.path();
        G.ConfigPath = work.path();
        G.DataPath = work.path() + u'/';
        // The handler captures this fixture, so it has to be removed before the fixture goes. Its
        // return value tells the caller whether the address could be opened.
        setLinkHandler([this](const QUrl& url) {
            opened << url.toString();
            return accept;
        });
    }
    void TearDown() override
    {
        // A window that has already deleted itself leaves a null pointer here, and deleting null
        // does nothing. The windows go while the handler and the globals are still in place.
        for (const auto& w : windows)
            delete w.data();
        setLinkHandler(nullptr);
        G = Globals{};
    }

    // The language must be set before the window is constructed, because texts are taken at
    // opening. The window is also entered in the list that TearDown deletes, so callers do not own
    // what they get.
    template <class W> W* openWindow(Language language)
    {
        G.Language = language;
        auto* w = new W;
        windows.emplace_back(w);
        w->open();
        w->show();
        return w;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    QTemporaryDir work;
    test::MessageRecorder boxes;
    // Filled by the handler in click order, also when accept is false.
    QStringList opened;
    // Set to false to play a desktop that cannot open the address.
    bool accept = true;

    // Guarded pointers, because a test may close a window that then deletes itself.
    std::vector<QPointer<QWidget>> windows;
};

TEST_F(Links, AnAddressWithoutSchemeIsAWebPageAndOnlyWebAndMailAddressesOpen)
{
    struct Case {
        QString address;
        QString url; // empty: refused
    } cases[] = {
        {QStringLiteral("  www.canada.ca/en/page.html "),
         QStringLiteral("https://www.canada.ca/en/page.html")},
        {QStringLiteral("http://www.olvex.example/"), QStringLiteral("http://www.olvex.example/")},
        {QStringLiteral("HTTPS://www.olvex.example"), QStringLiteral("https://www.olvex.example")},
        {QStringLiteral("localhost:8080/status"), QStringLiteral("https://localhost:8080/status")},
        {QStringLiteral("mailto:support@olvex.example"),
         QStringLiteral("mailto:support@olvex.example")},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QStringLiteral("ftp://ftp.olvex.example/"), QString()},
        {QStringLiteral("mailto:"), QString()},
        {QStringLiteral("   "), QString()},
    };
    for (const auto& c : cases) {
        opened.clear();
        boxes.clear();
        const bool refused = c.url.isEmpty();
        // Three things have to agree for each address: the return value, what reached the handler,
        // and whether a message appeared. A refused address must never get as far as the handler.
        EXPECT_EQ(openLink(c.address, Language::English), !refused) << c.address.toStdString();
        EXPECT_EQ(opened, refused ? QStringList() : QStringList{c.url}) << c.address.toStdString();
        // Fatal on a mismatch, because the next check reads the first message.
        ASSERT_EQ(boxes.shown().size(), refused ? 1u : 0u) << c.address.toStdString();
        if (refused) {
            EXPECT_TRUE(boxes.shown()[0].lines().contains(c.address.trimmed()));
        }
    }
}

TEST_F(Links, AnAddressTheDesktopCannotOpenIsReportedWithItsAddressInTheLanguageInForce)
{
    // The address still reaches the handler; only its answer changes. The failure is therefore
    // reported after the attempt, unlike a refused scheme, which is never tried.
    accept = false;
    struct Case {
        Language language;
        QString text;
    } cases[] = {
        {Language::English, QStringLiteral("The address %1 could not be opened.")},
        {Language::French, QStringLiteral("L'adresse %1 n'a pu être ouverte.")},
    };
    for (const auto& c : cases) {
        auto* w = openWindow<GovtGuides>(c.language);
        // Leaves only what the click causes, so the count of 1 holds in both rounds.
        boxes.clear();
        click(w->findChild<LinkLabel*>(QStringLiteral("STRING3")));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Exclamation);
        // The message names the address as the window stores it, without the scheme that is added
        // for opening. STRING3 is the label of link 2.
        EXPECT_EQ(boxes.shown()[0].lines(), c.text.arg(w->address(2)));
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(Links, EveryLinkOpensItsOwnPageInTheLanguageOfTheWindow)
{
    struct Case {
        bool gateways;
        Language language;
        // The number that address() takes, counted from 1. It does not follow from the label's
        // name: link 2 is STRING3 in the guides window and STRING8 in the gateways window.
        int link;
        const char* label;
        const char* text;
        QString url;
    } cases[] = {
        {false, Language::English, 1, "STRING1", "Federal", kFederalGuideEn},
        {false, Language::English, 2, "STRING3", "Québec", kQuebecGuideEn},
        {false, Language::English, 3, "STRING6", "Federal", kFederalFilingEn},
        {false, Language::English, 4, "STRING8", "Québec", kQuebecFilingEn},
        {false, Language::French, 1, "STRING1", "Fédéral", kFederalGuideFr},
        {false, Language::French, 2, "STRING3", "Québec", kQuebecGuideFr},
        {false, Language::French, 3, "STRING6", "Fédéral", kFederalFilingFr},
        {false, Language::French, 4, "STRING8", "Québec", kQuebecFilingFr},
        {true, Language::English, 1, "STRING1", "Federal", kFederalGatewayEn},
        {true, Language::English, 2, "STRING8", "Québec", kQuebecGatewayEn},
        {true, Language::French, 1, "STRING1", "Fédéral", kFederalGatewayFr},
        {true, Language::French, 2, "STRING8", "Québec", kQuebecGatewayFr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // The two branches have different window types, so one is cast to the shared base to give
        // the expression a single type.
        WebLinkWindow* w =
            c.gateways ? static_cast<WebLinkWindow*>(openWindow<InternetGateways>(c.language))
                       : openWindow<GovtGuides>(c.language);
        auto* label = w->findChild<LinkLabel*>(QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr);
        // The expected texts are UTF-8 because of the accents in Québec and Fédéral.
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(QStringLiteral("https://") + w->address(c.link), c.url);
        opened.clear();
        // Clicked twice to show that a link still works after its first use and that each click
        // opens the page exactly once.
        click(label);
        click(label);
        EXPECT_EQ(opened, (QStringList{c.url, c.url}));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(boxes.shown().empty());
    }
}

TEST_F(Links, TheWindowsTakeTheirTextsAndHelpTopicInTheLanguageOfTheirOpening)
{
    // Both windows are opened in French before the language is switched back, so the French texts
    // read below can only come from the moment of opening.
    auto* guides = openWindow<GovtGuides>(Language::French);
    auto* gateways = openWindow<InternetGateways>(Language::French);
    G.Language = Language::English; // a switch later does not change open windows
    EXPECT_EQ(guides->windowTitle(), QStringLiteral("Guides sur Internet"));
    EXPECT_EQ(guides->findChild<QLabel*>(QStringLiteral("STRING5"))->text(),
              QStringLiteral("Support Internet"));
    EXPECT_EQ(guides->helpTopic(), QStringLiteral("GovtGuides.htm"));
    EXPECT_EQ(gateways->windowTitle(), QStringLiteral("Passerelles Internet"));
    // The ampersand belongs to the button text in Qt and marks the letter of its shortcut.
    EXPECT_EQ(gateways->findChild<QPushButton*>(QStringLiteral("CLOSE"))->text(),
              QStringLiteral("&Fermer"));
    EXPECT_EQ(gateways->helpTopic(), QStringLiteral("InternetGateways.htm"));
    gateways->findChild<QPushButton*>(QStringLiteral("CLOSE"))->click();
    EXPECT_FALSE(gateways->isVisible());
}

TEST_F(Links, ALinkIsBlueOnlyWhileTheMouseIsOverIt)
{
    auto* w = openWindow<GovtGuides>(Language::English);
    auto* link = w->findChild<LinkLabel*>(QStringLiteral("STRING1"));
    // Reads the palette at each call, so the same helper gives the colour before, during and after
    // the visit of the mouse.
    const auto colour = [link] { return link->palette().color(QPalette::WindowText); };
    // The hand shape is set from the start and does not wait for the mouse, unlike the colour.
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(colour(), QColor(Qt::black));
    // The events are sent straight to the label, so the result does not depend on where the real
    // pointer is. The three points are the local, the window and the screen position.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(colour(), QColor(Qt::blue));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(colour(), QColor(Qt::black));
    EXPECT_TRUE(opened.isEmpty()); // passing over it opens nothing
}

TEST_F(Links, AboutShowsTheMakerWithLiveMailAndWebLinks)
{
    auto* w = openWindow<AboutWindow>(Language::English);
    // Looks labels up as QLabel, which also finds the link labels, since those derive from it.
    const auto text = [w](const char* name) {
        return w->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(text("STRING1"), QStringLiteral("QB  version  2009.03"));
    EXPECT_EQ(text("STRING6"), QStringLiteral("Olvex Software Inc."));
    EXPECT_EQ(text("STRING14"), QStringLiteral("www.olvex.example"));
    // Mail first, then web, and the list below expects that order. The web label shows the address
    // without a scheme, yet the click opens it with https.
    click(w->findChild<LinkLabel*>(QStringLiteral("STRING16")));
    click(w->findChild<LinkLabel*>(QStringLiteral("STRING14")));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("mailto:support@olvex.example"),
                                   QStringLiteral("https://www.olvex.example")}));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Links, LegalShowsTheNoticeInThreeParagraphsThenFocusesClose)
{
    // The texts are UTF-16 literals, so the accent in the French title does not depend on the
    // encoding of narrow strings. The French Close button reads "Annuler" here, not "Fermer" as in
    // the gateways window.
    struct Case {
        Language language;
        const char16_t* title;
        const char16_t* close;
        const char16_t* email;
    } cases[] = {
        {Language::English, u"Legal Stuff", u"Close", u"Email"},
        {Language::French, u"Légal", u"Annuler", u"Courriel"},
    };
    for (const auto& c : cases) {
        auto* w = openWindow<AboutWindow>(c.language);
        auto* close = w->findChild<QPushButton*>(QStringLiteral("CLOSE"));
        EXPECT_EQ(close->text(), QString::fromUtf16(c.close));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("STRING15"))->text(),
                  QString::fromUtf16(c.email));
        boxes.clear();
        w->findChild<QPushButton*>(QStringLiteral("BUTTON2"))->click();
        // Stops before the reference below is taken when there is no message to refer to.
        ASSERT_EQ(boxes.shown().size(), 1u);
        const OwnMessage& m = boxes.shown()[0];
        EXPECT_EQ(m.title, QString::fromUtf16(c.title));
        EXPECT_EQ(m.icon, MessageIcon::Information);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
        // The paragraphs are separated by an empty line, so splitting at two line breaks gives one
        // entry for each. The size is checked before the second entry is read.
        const QStringList paragraphs = m.lines().split(QStringLiteral("\n\n"));
        ASSERT_EQ(paragraphs.size(), 3);
        EXPECT_TRUE(paragraphs[1].contains(QStringLiteral("1996-2010")));
        EXPECT_TRUE(paragraphs[1].contains(QStringLiteral("Olvex Software Inc.")));
        // focusWidget() names the child that would have the focus within this window, so the check
        // holds even when the window itself is not active.
        EXPECT_EQ(w->focusWidget(), close);
        close->click();
        EXPECT_FALSE(w->isVisible());
    }
}

TEST(ProgramInfoFile, TheSuppliedFileAndTheBuiltInValuesAgree)
{
    // Whatever the file lacks, the program still has, with the same values.
    ASSERT_TRUE(QFile::exists(programInfoPath())) << programInfoPath().toStdString();
    const ProgramInfo supplied = loadProgramInfo(programInfoPath());
    // A path that does not exist leaves nothing to read, so this side of the comparison consists
    // of built-in values alone. A change to one of the two sources without the other fails here.
    EXPECT_EQ(supplied, loadProgramInfo(QStringLiteral("/nonexistent/Program.ini")));
    EXPECT_EQ(supplied.federalGuide.english, kFederalGuideEn.mid(8));
    EXPECT_EQ(supplied.quebecFiling.french, kQuebecFilingFr.mid(8));
    EXPECT_EQ(supplied.website, QStringLiteral("https://www.olvex.example"));
    EXPECT_EQ(supplied.rightsNotice.french,
              QStringLiteral("© 1996-2010 Olvex Software Inc. Tous droits réservés."));
}

TEST(ProgramInfoFile, AnAddressMendedInTheFileIsUsedAndAnEmptyOneFallsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Program.ini"));
    IniFile ini(path);
    // The language is part of the key, so this line replaces the French address only.
    ASSERT_TRUE(ini.write(QStringLiteral("GovtGuides"), QStringLiteral("QuebecGuide.fr"),
                          QStringLiteral("www.revenuquebec.ca/fr/nouveau/")));
    // The key exists but its value is empty, which must count the same as a missing key.
    ASSERT_TRUE(ini.write(QStringLiteral("Maker"), QStringLiteral("Email"), QString()));
    const ProgramInfo info = loadProgramInfo(path);
    // An empty path gives the built-in values to compare with.
    const ProgramInfo builtIn = loadProgramInfo(QString());
    EXPECT_EQ(info.quebecGuide.french, QStringLiteral("www.revenuquebec.ca/fr/nouveau/"));
    // The file has no English entry for this guide. Falling back works per value, so the mended
    // French address does not turn the rest of the pair blank.
    EXPECT_EQ(info.quebecGuide.english, builtIn.quebecGuide.english);
    EXPECT_EQ(info.email, builtIn.email);
}

// The splash window over a working directory with a given number of operators.
class Splash : public ::testing::Test {
protected:
    // ConfigPath is left at its default, and the test that runs the whole start-up sets it itself.
    void SetUp() override
    {
        G = Globals{};
        G.ProgramPath = work.path();
        G.DataPath = work.path() + u'/';
    }
    void TearDown() override { G = Globals{}; }
    // Adds n operators to those already in the file and removes none; with 0 it only opens the
    // file. The dictionary is local, so the file is closed again before a splash window looks at
    // it.
    void addOperators(int n)
    {
        test::RecordingSink sink;
        DataDictionary d(FileNames::of(work.path(), work.path(), QString()), sink);
        ASSERT_TRUE(d.users.open());
        for (int i = 0; i < n; ++i) {
            // Prepares a fresh record before each insert, so the name is the only field set from
            // here.
            d.users.primeRecord();
            d.users.rec().USERNAME = QStringLiteral("Op%1").arg(i);
            ASSERT_TRUE(d.users.insert());
        }
    }

    QTemporaryDir work;
    test::MessageRecorder boxes;
};

enum class Way { Timer, LeftClick, RightClick, DoubleClick, LosingFocus };

// Does what the user would do and leaves the waiting to the caller. The assertions inside only end
// this function, so the caller carries on after a failure and its own checks must notice the open
// window.
void closeBy(Way way, SplashStart* s)
{
    const QPoint p(5, 5);
    switch (way) {
    // Nothing to do: the window has to close by its own timer.
    case Way::Timer:
        break;
    case Way::LeftClick:
    case Way::RightClick:
        // A second click before the window is gone must not start the browse again.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(s, way == Way::LeftClick ? Qt::LeftButton : Qt::RightButton,
                              Qt::NoModifier, p);
        break;
    case Way::DoubleClick: {
        // Sent as a lone double-click event. A simulated double click would begin with an ordinary
        // press, which could close the window before this event was tried.
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(p), s->mapToGlobal(QPointF(p)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s, &e);
        break;
    }
    case Way::LosingFocus: {
        // The splash window must be active first, or there would be no focus to lose when the
        // other window comes up.
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        auto* other = new QWidget;
        // The helper window frees itself when it is closed below.
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        other->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other));
        other->close();
        break;
    }
    }
}

TEST_F(Splash, ADamagedOperatorFileIsReportedOnceAtStartUpAndNotAgainByTheSplash)
{
    // runStartUp gets the globals, so the configuration must also point into the temporary
    // directory.
    G.ConfigPath = work.path();
    QFile damaged(work.filePath(QStringLiteral("USERS")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // A block of one repeated letter cannot be opened as an operator file. Closing it below writes
    // the bytes out before start-up reads them.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    CatalogueSink sink; // shows its messages, as the program does
    const StartUpResult started = runStartUp(G, sink);
    EXPECT_FALSE(started.operatorFileOpened);
    // The recorder is not cleared after this, so the same count of 1 at the end proves that the
    // splash added no second message.
    ASSERT_EQ(boxes.shown().size(), 1u);
    int starts = 0;
    // Start-up's finding is handed over, so the splash knows that the file did not open. The timer
    // is set to a minute to leave the closing to the click.
    QPointer<SplashStart> s =
        new SplashStart([&starts] { ++starts; }, 60'000, started.operatorFileOpened);
    s->open();
    s->show();
    closeBy(Way::LeftClick, s);
    EXPECT_TRUE(QTest::qWaitFor([&s] { return s.isNull(); }, 5000));
    // No operator could be read, but that is not the same as having none, so the browse must not
    // start.
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(Splash, StartsTheOperatorBrowseOnceWhenThereIsNoOperatorHoweverItCloses)
{
    struct Case {
        Way way;
        int operators;
        int starts;
    } cases[] = {
        {Way::Timer, 0, 1},       {Way::LeftClick, 0, 1},   {Way::RightClick, 0, 1},
        {Way::DoubleClick, 0, 1}, {Way::LosingFocus, 0, 1}, {Way::Timer, 1, 0},
        {Way::LeftClick, 1, 0},
    };
    // How many operators the directory holds so far. Each round adds only the difference: the
    // sixth adds 1 - 0 = 1, the seventh 1 - 1 = 0. Cases must therefore be in rising order of
    // operators, since a negative difference adds nothing and removes nothing.
    int present = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        addOperators(c.operators - present);
        present = c.operators;
        int starts = 0;
        // The timer case closes on its own; the others must close before the timer could.
        const int after = c.way == Way::Timer ? 30 : 60'000;
        // The callback holds a reference to this round's counter, so the window has to be gone
        // before the round ends.
        QPointer<SplashStart> s = new SplashStart([&starts] { ++starts; }, after);
        s->open();
        s->show();
        // Read while the window is still open, because it deletes itself on closing.
        EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("STRING1"))->text(), QStringLiteral("QB"));
        EXPECT_TRUE(s->findChild<QLabel*>(QStringLiteral("STRING2"))
                        ->text()
                        .contains(QStringLiteral("1996-2010")));
        closeBy(c.way, s);
        // The guarded pointer turns null when the window is deleted. Five seconds is ample for the
        // 30 ms timer and far short of the minute given to the other cases, so a click that fails
        // to close the window cannot be covered up by the timer.
        EXPECT_TRUE(QTest::qWaitFor([&s] { return s.isNull(); }, 5000));
        // Checked after the window is gone, so a second start caused by the repeated click or by
        // the closing itself would be counted too.
        EXPECT_EQ(starts, c.starts);
        EXPECT_TRUE(boxes.shown().empty());
    }
}

} // namespace
} // namespace qb
