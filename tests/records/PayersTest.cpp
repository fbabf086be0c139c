// The payer window and browse on the supplied lookup file, and the payers' rules without them.
#include "records/payers/BrowsePayers.h"
#include "records/payers/PayerCompletionChecks.h"
#include "records/payers/UpdatePayer.h"

#include "app/ProcedureRegistry.h"
#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "platform/help/HelpViewer.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

#include <gtest/gtest.h>

// Test failures show texts as texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// gtest finds PrintTo by argument-dependent lookup, so it has to be declared in the namespace of
// QString, which this pair of macros opens and closes.
QT_END_NAMESPACE

namespace qb {
namespace {

QString supplied(const char* name)
{
    return QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QString::fromLatin1(name));
}

// The case tables hold UTF-8 text such as "Numéro de compte"; reading it as Latin-1 would turn the
// é into two characters.
QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

// Gives the tests short-lived dictionaries on one temporary folder. add() writes a payer as
// another window would, form() opens the window under test on a dictionary the test holds, and
// stored() reads the result through a new dictionary, so a check sees what reached the file and
// not what the form has in memory. The sink records messages, boxes records message boxes, and
// answers have to be queued on the one that will be asked.
class Payers : public ::testing::Test {
protected:
    void SetUp() override { test::resetGlobals(work, &config); }

    std::unique_ptr<DataDictionary> dictionary()
    {
        // Payers and recipients live in the temporary folder, while the lookups come from the
        // supplied English.TPS, so the expected ids and descriptions are those of that file.
        return std::make_unique<DataDictionary>(
            FileNames::of(work.path(), work.path(), supplied("English.TPS")), sink);
    }
    // A payer on file, as another window would have left it.
    std::int32_t add(const char* sumName, std::function<void(Payer&)> fill = {})
    {
        auto d = dictionary();
        EXPECT_TRUE(d->payer.open());
        // Priming comes first so that the names and then fill can overwrite the defaults. Fields
        // that no one sets keep the primed values, which several tests count on, such as Canada as
        // the country.
        d->payer.primeRecord();
        d->payer.rec().SUMNAME = utf8(sumName);
        d->payer.rec().SLIPNAME_01 = utf8(sumName);
        // Calling an empty std::function throws, so the default argument has to be skipped.
        if (fill)
            fill(d->payer.rec());
        EXPECT_TRUE(d->payer.insert());
        return d->payer.rec().AUTOINC;
    }
    std::optional<Payer> stored(std::int32_t id)
    {
        auto d = dictionary();
        EXPECT_TRUE(d->payer.open());
        return d->payer.get(id);
    }
    // Fetches by the pair of topic and code and returns the lookup's AUTOINC, or -1 when the topic
    // has no such code. Clearing the record first keeps leftovers out of the key.
    std::int32_t lookupId(int topic, const char* code)
    {
        auto d = dictionary();
        EXPECT_TRUE(d->lookup.open());
        d->lookup.clearRecord();
        d->lookup.rec().TOPIC = topic;
        d->lookup.rec().ABBREVIATION = utf8(code);
        return d->lookup.tryFetch(Lookup::Key_Code) ? d->lookup.rec().AUTOINC : -1;
    }
    // The form on a dictionary of the test's, shown in an active window.
    std::unique_ptr<UpdatePayer> form(DataDictionary& d, Request r, std::int32_t id = 0)
    {
        auto f = std::make_unique<UpdatePayer>(d, r, id);
        // The unique_ptr owns the form. With WA_DeleteOnClose a successful ok() or cancel() would
        // close and also delete it, leaving the tests to read a deleted window and the pointer to
        // delete it twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->open();
        f->show();
        QApplication::setActiveWindow(f.get());
        // Qt gives focus only inside an active window, and the tests on Tab and focusWidget()
        // depend on it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    static QLineEdit* line(QWidget* w, const char* name)
    {
        auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    // Types over the entry's text and accepts it by leaving it with Tab (Enter would press OK).
    static void enter(QWidget* w, const char* name, const char* text)
    {
        QLineEdit* e = line(w, name);
        e->setFocus();
        // With the old text selected the first key replaces it. An empty text types nothing, so it
        // would leave the old one standing.
        e->selectAll();
        QTest::keyClicks(e, utf8(text));
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static void showTab(UpdatePayer& f, int tab)
    {
        // An entry on a hidden page can't take the focus, so its tab has to be in front before a
        // test goes to it.
        f.findChild<QTabWidget*>(QStringLiteral("CURRENTTAB"))->setCurrentIndex(tab);
        QApplication::processEvents();
    }

    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
};

// --- the province decides the country ---------------------------------------------------------

TEST_F(Payers, TheProvinceDecidesTheCountryUnlessItIsZZ)
{
    // ON puts Canada in and locks the country entry, NY does the same with the United States,
    // while ZZ implies no country, so the stored Mexico stays and can be edited.
    struct Case {
        const char* side; // the province entry typed into
        const char* country;
        const char* province;
        const char* shown;      // the country entry afterwards
        const char* code;       // the country code of the record
        const char* codeLookup; // whose id the record holds
        bool readOnly;
    } cases[] = {
        {"slip", "L_SLIPCOUNTRY", "ON", "Canada", "CAN", "CAN", true},
        {"slip", "L_SLIPCOUNTRY", "NY", "United States", "USA", "USA", true},
        {"slip", "L_SLIPCOUNTRY", "ZZ", "Mexico", "MEX", "MEX", false},
        {"summary", "L_SUMCOUNTRY", "ON", "Canada", "CAN", "CAN", true},
        {"summary", "L_SUMCOUNTRY", "NY", "United States", "USA", "USA", true},
        {"summary", "L_SUMCOUNTRY", "ZZ", "Mexico", "MEX", "MEX", false},
    };
    const std::int32_t mex = lookupId(LookupTopic::Country, "MEX");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + c.province);
        // Stored with a province of its own and a country it does not imply: the rule runs only
        // when a province is chosen.
        const auto id = add("Acme", [&](Payer& p) {
            p.SLIPPROV = p.SUMPROV = QStringLiteral("QC");
            p.PDL_SLIPPROV = p.PDL_SUMPROV = lookupId(LookupTopic::ProvState, "QC");
            p.SLIPCOUNTRY_CODE = p.SUMCOUNTRY_CODE = QStringLiteral("MEX");
            p.PDL_SLIPCOUNTRY = p.PDL_SUMCOUNTRY = mex;
        });
        auto d = dictionary();
        auto f = form(*d, Request::Change, id);
        const bool slip = std::string_view(c.side) == "slip";
        QLineEdit* province = line(f.get(), slip ? "L_SLIPPROV" : "L_SUMPROV");
        QLineEdit* country = line(f.get(), c.country);
        // Opening the form leaves Mexico beside QC, which shows that reading a record doesn't run
        // the rule.
        EXPECT_EQ(country->text(), QStringLiteral("Mexico"));
        province->selectAll();
        // No Tab follows: the country has to change while the user is still in the province entry,
        // once the two letters are in.
        QTest::keyClicks(province, utf8(c.province));
        EXPECT_EQ(province->text(), utf8(c.province));
        EXPECT_EQ(country->text(), utf8(c.shown));
        EXPECT_EQ(country->isReadOnly(), c.readOnly);
        // The other side is left as it was.
        EXPECT_EQ(line(f.get(), slip ? "L_SUMPROV" : "L_SLIPPROV")->text(), QStringLiteral("QC"));
        ASSERT_TRUE(f->ok());
        const auto p = stored(id);
        ASSERT_TRUE(p);
        EXPECT_EQ(slip ? p->SLIPPROV : p->SUMPROV, utf8(c.province));
        EXPECT_EQ(slip ? p->SLIPCOUNTRY_CODE : p->SUMCOUNTRY_CODE, utf8(c.code));
        // Code and id are saved together, so both are compared; the expected id is looked up in
        // the supplied file rather than written into the table.
        EXPECT_EQ(slip ? p->PDL_SLIPCOUNTRY : p->PDL_SUMCOUNTRY,
                  lookupId(LookupTopic::Country, c.codeLookup));
        EXPECT_EQ(slip ? p->PDL_SLIPPROV : p->PDL_SUMPROV,
                  lookupId(LookupTopic::ProvState, c.province));
    }
    EXPECT_TRUE(sink.shown().empty());
    EXPECT_TRUE(sink.own().empty());
}

TEST_F(Payers, CompletingZZWithCanadaShowsTheMismatchAndKeepsTheFormOpen)
{
    struct Case {
        const char* province;
        const char* country;
        const char* red;
    } cases[] = {
        {"L_SLIPPROV", "L_SLIPCOUNTRY", "L_SLIPPROV"},
        {"L_SUMPROV", "L_SUMCOUNTRY", "L_SUMPROV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.province);
        // No country is set here, so the record keeps the primed one, shown as Canada below.
        // Typing ZZ then leaves it standing and makes the pair that the completion refuses.
        const auto id = add("Acme", [&](Payer& p) {
            p.SLIPPROV = p.SUMPROV = QStringLiteral("ON");
            p.PDL_SLIPPROV = p.PDL_SUMPROV = lookupId(LookupTopic::ProvState, "ON");
        });
        auto d = dictionary();
        auto f = form(*d, Request::Change, id);
        QLineEdit* province = line(f.get(), c.province);
        province->selectAll();
        QTest::keyClicks(province, QStringLiteral("ZZ"));
        EXPECT_EQ(line(f.get(), c.country)->text(), QStringLiteral("Canada"));
        sink.clear();
        EXPECT_FALSE(f->ok());
        ASSERT_EQ(sink.own().size(), 1u);
        EXPECT_EQ(sink.own()[0].title, QStringLiteral("ERROR requiring correction"));
        EXPECT_EQ(sink.own()[0].text, QStringLiteral("Mismatched province and country"));
        EXPECT_EQ(sink.own()[0].icon, MessageIcon::Question);
        EXPECT_TRUE(f->isVisible());
        // A refused completion gives no response: the form is still open, the focus is on the
        // province, and the file still holds ON.
        EXPECT_EQ(f->response(), Response::None);
        QStringList red;
        for (QWidget* w : f->invalidFields())
            red << w->objectName();
        EXPECT_EQ(red, (QStringList{utf8(c.province), utf8(c.country)}));
        EXPECT_EQ(QApplication::focusWidget(), province);
        EXPECT_EQ(stored(id)->SLIPPROV, QStringLiteral("ON"));
        // Choosing a province again takes the red away.
        province->selectAll();
        // Typing into the province entry clears both marks, although the country itself hasn't
        // changed.
        QTest::keyClicks(province, QStringLiteral("ON"));
        EXPECT_TRUE(f->invalidFields().empty());
    }
}

// --- copies from the slip address while inserting ----------------------------------------------

TEST_F(Payers, ANewPayersSummaryFollowsWhatIsTypedOnTheSlipSide)
{
    using Step = std::function<void(UpdatePayer&)>;
    // Builds a step that types into one entry and leaves it with Tab. The lambda keeps the bare
    // pointers, so the text has to outlive the step; that's why the long names are strings
    // declared ahead of the table.
    const auto type = [](const char* name, const char* text) -> Step {
        return [name, text](UpdatePayer& f) { enter(&f, name, text); };
    };
    struct Case {
        const char* name;
        Request request;
        std::vector<Step> steps;
        const char* sumName;
        const char* sumAddr1;
        const char* sumCity;
        const char* sumPcode;
    };
    const std::string thirty(30, 'x');
    const std::string other(30, 'y');
    // 30 x, a blank and 30 y make 61 characters; cut to 47 that leaves all 30 x, the blank and 16
    // y.
    const std::string cut = (thirty + " " + other).substr(0, 47);
    // The order of typing carries the meaning. By Hand and Hull are typed before their slip fields
    // and so aren't blank when the copy would happen. With Holdings the summary becomes Acme
    // Holdings; replacing that second line by Group later adds nothing, because the joining
    // happens once.
    const Case cases[] = {
        {"the name, then its second line",
         Request::Insert,
         {type("PYR_SLIPNAME_01", "Acme"), type("PYR_SLIPNAME_02", "Holdings")},
         "Acme Holdings",
         "",
         "",
         ""},
        {"a summary name typed by hand stays",
         Request::Insert,
         {type("PYR_SUMNAME", "By Hand"), type("PYR_SLIPNAME_01", "Acme"),
          type("PYR_SLIPNAME_02", "Holdings")},
         "By Hand",
         "",
         "",
         ""},
        {"the second line is added once",
         Request::Insert,
         {type("PYR_SLIPNAME_01", "Acme"), type("PYR_SLIPNAME_02", "Holdings"),
          type("PYR_SLIPNAME_02", "Group")},
         "Acme Holdings",
         "",
         "",
         ""},
        {"cut to the summary name's width",
         Request::Insert,
         {type("PYR_SLIPNAME_01", thirty.c_str()), type("PYR_SLIPNAME_02", other.c_str())},
         cut.c_str(),
         "",
         "",
         ""},
        {"address, city and postal code while blank",
         Request::Insert,
         {type("PYR_SUMCITY", "Hull"), type("PYR_SLIPADDR_01", "1 Main St"),
          type("PYR_SLIPCITY", "Ottawa"), type("PYR_SLIPPCODE", "K1A 0A1")},
         "",
         "1 Main St",
         "Hull",
         "K1A 0A1"},
        {"nothing is copied on change",
         Request::Change,
         {type("PYR_SLIPNAME_01", "Other"), type("PYR_SLIPADDR_01", "2 Main St"),
          type("PYR_SLIPCITY", "Ottawa")},
         "Start",
         "",
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto id = add("Start", [](Payer& p) { p.SLIPNAME_01 = QStringLiteral("Old"); });
        auto d = dictionary();
        // An insert opens with id 0. The payer added above matters to the change row, whose
        // summary name Start must survive the typed slip name.
        auto f = form(*d, c.request, c.request == Request::Insert ? 0 : id);
        for (const Step& s : c.steps)
            s(*f);
        EXPECT_EQ(line(f.get(), "PYR_SUMNAME")->text(), utf8(c.sumName));
        EXPECT_EQ(line(f.get(), "PYR_SUMADDR_01")->text(), utf8(c.sumAddr1));
        EXPECT_EQ(line(f.get(), "PYR_SUMCITY")->text(), utf8(c.sumCity));
        EXPECT_EQ(line(f.get(), "PYR_SUMPCODE")->text(), utf8(c.sumPcode));
    }
}

TEST_F(Payers, ANewPayersSummaryProvinceFollowsTheSlipsUntilTheUserGoesToIt)
{
    // Province and country defaults, with their ids, have to be in G before the form opens, since
    // an insert is primed from them.
    G.DEFAULTPROV = QStringLiteral("NY");
    G.DEFAULTPROVPDL = lookupId(LookupTopic::ProvState, "NY");
    G.DEFAULTCOUNTRY = QStringLiteral("USA");
    G.DEFAULTCOUNTRYPDL = LookupId::USA;
    auto d = dictionary();
    auto f = form(*d, Request::Insert);
    // Primed from the settings' default, each country from its province.
    EXPECT_EQ(line(f.get(), "L_SLIPPROV")->text(), QStringLiteral("NY"));
    EXPECT_EQ(line(f.get(), "L_SUMPROV")->text(), QStringLiteral("NY"));
    EXPECT_EQ(line(f.get(), "L_SUMCOUNTRY")->text(), QStringLiteral("United States"));
    // The currency doesn't follow the country: it is Canadian Dollar even beside the United
    // States.
    EXPECT_EQ(line(f.get(), "L_CURRENCY")->text(), QStringLiteral("Canadian Dollar"));
    QLineEdit* slip = line(f.get(), "L_SLIPPROV");
    // The steps run on one form and build on each other. ON is copied to the summary and locks
    // Canada. ZZ is copied too, leaves Canada and unlocks it. Then the summary province gets the
    // focus, so QC on the slip side is no longer copied and ZZ with Canada stays.
    struct Step {
        const char* typed;
        bool visitSummaryFirst;
        const char* sumProv;
        const char* sumCountry;
        bool sumCountryReadOnly;
    } steps[] = {
        {"ON", false, "ON", "Canada", true},
        {"ZZ", false, "ZZ", "Canada", false},
        {"QC", true, "ZZ", "Canada", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        if (s.visitSummaryFirst) {
            // Focus alone breaks the link; nothing is typed into the summary province.
            line(f.get(), "L_SUMPROV")->setFocus();
            QApplication::processEvents();
        }
        slip->setFocus();
        slip->selectAll();
        QTest::keyClicks(slip, utf8(s.typed));
        EXPECT_EQ(line(f.get(), "L_SUMPROV")->text(), utf8(s.sumProv));
        EXPECT_EQ(line(f.get(), "L_SUMCOUNTRY")->text(), utf8(s.sumCountry));
        EXPECT_EQ(line(f.get(), "L_SUMCOUNTRY")->isReadOnly(), s.sumCountryReadOnly);
    }
    // A fresh form is no edit: Cancel asks nothing.
    auto fresh = form(*d, Request::Insert);
    // Priming has filled provinces and countries by now, yet that isn't counted as a change, or
    // cancel() would put up a box.
    EXPECT_TRUE(fresh->cancel());
    EXPECT_TRUE(boxes.shown().empty());
}

// --- the completion checks ---------------------------------------------------------------------

TEST(PayerCompletion, CodesFollowTheirIdsBeforeTheCountryIsChecked)
{
    // This test needs no fixture, window or file: payerCompletionChecks gets the lookup as a
    // function, and the map below takes the place of the file. kUnknown isn't in the map, so
    // codeOf has no code for it.
    constexpr std::int32_t kMex = 1142;
    constexpr std::int32_t kUsd = 160;
    constexpr std::int32_t kUnknown = 999999;
    const std::map<std::int32_t, QString> lookup{{LookupId::CAN, QStringLiteral("CAN")},
                                                 {LookupId::USA, QStringLiteral("USA")},
                                                 {kMex, QStringLiteral("MEX")},
                                                 {LookupId::CAD, QStringLiteral("CAD")},
                                                 {kUsd, QStringLiteral("USD")}};
    // An id that isn't in the map gives nullopt, which the checks have to tell apart from a code.
    // The map is captured by reference and outlives the calls.
    const LookupCodeOf codeOf = [&lookup](std::int32_t id) -> std::optional<QString> {
        const auto it = lookup.find(id);
        return it == lookup.end() ? std::nullopt : std::optional<QString>(it->second);
    };
    // The checks first rewrite code and id from the id, then compare province and country. For
    // 999999 or 0 there is no code, so the country becomes CAN with LookupId::CAN, and beside ZZ
    // that is a mismatch. An unknown currency likewise becomes CAD but stops nothing. ZZ with MEX
    // passes, while ZZ with either CAN or USA fails, and when both sides fail the slip side is
    // reported.
    struct Case {
        const char* name;
        const char* slipProv;
        std::int32_t slipCountryId;
        const char* sumProv;
        std::int32_t sumCountryId;
        std::int32_t currencyId;
        const char* focus; // "" when the payer may be saved
        const char* red2;
        const char* slipCountry; // the codes afterwards, also after a failure
        std::int32_t slipId;
        const char* currency;
        std::int32_t currencyIdAfter;
    } cases[] = {
        {"Canada", "ON", LookupId::CAN, "ON", LookupId::CAN, kUsd, "", "", "CAN", LookupId::CAN,
         "USD", kUsd},
        {"ZZ with Mexico", "ZZ", kMex, "ZZ", kMex, LookupId::CAD, "", "", "MEX", kMex, "CAD",
         LookupId::CAD},
        {"slip ZZ with Canada", "ZZ", LookupId::CAN, "ON", LookupId::CAN, LookupId::CAD,
         "L_SLIPPROV", "L_SLIPCOUNTRY", "CAN", LookupId::CAN, "CAD", LookupId::CAD},
        {"slip ZZ with the United States", "ZZ", LookupId::USA, "ON", LookupId::CAN, LookupId::CAD,
         "L_SLIPPROV", "L_SLIPCOUNTRY", "USA", LookupId::USA, "CAD", LookupId::CAD},
        {"summary ZZ with Canada", "ON", LookupId::CAN, "ZZ", LookupId::CAN, LookupId::CAD,
         "L_SUMPROV", "L_SUMCOUNTRY", "CAN", LookupId::CAN, "CAD", LookupId::CAD},
        {"both: the slip first", "ZZ", LookupId::CAN, "ZZ", LookupId::CAN, LookupId::CAD,
         "L_SLIPPROV", "L_SLIPCOUNTRY", "CAN", LookupId::CAN, "CAD", LookupId::CAD},
        // A country the lookup file lacks would be saved as Canada: it is caught first.
        {"ZZ with a country id not on file", "ZZ", kUnknown, "ON", LookupId::CAN, LookupId::CAD,
         "L_SLIPPROV", "L_SLIPCOUNTRY", "CAN", LookupId::CAN, "CAD", LookupId::CAD},
        {"ZZ with no country", "ZZ", 0, "ON", LookupId::CAN, LookupId::CAD, "L_SLIPPROV",
         "L_SLIPCOUNTRY", "CAN", LookupId::CAN, "CAD", LookupId::CAD},
        {"a currency id not on file", "ON", LookupId::CAN, "ON", LookupId::CAN, kUnknown, "", "",
         "CAN", LookupId::CAN, "CAD", LookupId::CAD},
    };
    // Language changes the title and text of the problem, not its outcome, so the same rows run in
    // both.
    for (const Language language : {Language::English, Language::French}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Payer p;
            p.SLIPPROV = utf8(c.slipProv);
            p.SUMPROV = utf8(c.sumProv);
            p.PDL_SLIPCOUNTRY = c.slipCountryId;
            p.PDL_SUMCOUNTRY = c.sumCountryId;
            // The codes stored beside the ids say something else: the ids decide.
            p.SLIPCOUNTRY_CODE = p.SUMCOUNTRY_CODE = QStringLiteral("GBR");
            p.PDL_CURRENCY = c.currencyId;
            p.CURRENCY_CODE = QStringLiteral("EUR");
            const auto problem = payerCompletionChecks(p, language, codeOf);
            // Compared before the early continue, so the rewritten codes and ids are checked in
            // passing and failing rows alike.
            EXPECT_EQ(p.SLIPCOUNTRY_CODE, utf8(c.slipCountry));
            EXPECT_EQ(p.PDL_SLIPCOUNTRY, c.slipId);
            EXPECT_EQ(p.CURRENCY_CODE, utf8(c.currency));
            EXPECT_EQ(p.PDL_CURRENCY, c.currencyIdAfter);
            if (!*c.focus) {
                EXPECT_FALSE(problem.has_value());
                continue;
            }
            ASSERT_TRUE(problem.has_value());
            EXPECT_EQ(problem->focus, utf8(c.focus));
            EXPECT_EQ(problem->red, (QStringList{utf8(c.focus), utf8(c.red2)}));
            EXPECT_EQ(problem->message.title, language == Language::English
                                                  ? QStringLiteral("ERROR requiring correction")
                                                  : QStringLiteral("ERREUR - Correction requise"));
            EXPECT_EQ(problem->message.text,
                      language == Language::English
                          ? QStringLiteral("Mismatched province and country")
                          : QStringLiteral("Le province n'existe pas dans ce pays."));
        }
    }
}

TEST_F(Payers, ACurrencyNotOnFileIsSavedAsCanadianDollars)
{
    // The same fallback through the real form and file: 999999 with XYZ is replaced by CAD and its
    // id although the user edits nothing.
    const auto id = add("Acme", [](Payer& p) {
        p.PDL_CURRENCY = 999999;
        p.CURRENCY_CODE = QStringLiteral("XYZ");
    });
    auto d = dictionary();
    auto f = form(*d, Request::Change, id);
    ASSERT_TRUE(f->ok());
    EXPECT_EQ(stored(id)->CURRENCY_CODE, QStringLiteral("CAD"));
    EXPECT_EQ(stored(id)->PDL_CURRENCY, LookupId::CAD);
}

// --- numbers checked when they are accepted ----------------------------------------------------

TEST_F(Payers, AcceptedNumbersAreCheckedAndAFailurePutsTheFocusBack)
{
    // By the Luhn sum, which doubles every second digit and adds up the digits, 123456782 comes to
    // 40 and passes as a multiple of ten; 123456789 comes to 47 and 012345678 to 34. A plain zero
    // and an empty entry pass too.
    struct Case {
        const char* field;
        const char* typed;
        const char* title; // "" when it passes
    } cases[] = {
        {"PYR_ACCTNUMT5", "123456789RZ0001", "SIN and GST validation"},
        {"PYR_ACCTNUMT5", "123456782RZ0001", ""},
        {"PYR_ACCTNUMT5", "0", ""},
        {"PYR_ACCTNUMT5", "012345678RZ0001", "SIN and GST validation"},
        // Passing through a field is no acceptance, even of a number that fails.
        {"PYR_ACCTNUMT5", nullptr, ""},
        {"PYR_QUEIDENTIFIER", "1234567890 RS 0001", "Quebec identification validation"},
        {"PYR_QUEIDENTIFIER", "1234567892 RS 0001", ""},
        {"PYR_QUEIDENTIFIER", "", ""},
    };
    // One payer serves all rows, so a row starts with what the one before saved. The pass-through
    // row depends on this: the failing 012345678RZ0001 is already in the entry when it is tabbed
    // through.
    const auto id = add("Acme");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + (c.typed ? c.typed : "(passed through)"));
        auto d = dictionary();
        auto f = form(*d, Request::Change, id);
        // Both number entries sit on the page with index 2 and need it in front to take the focus.
        showTab(*f, 2);
        QLineEdit* e = line(f.get(), c.field);
        e->setFocus();
        if (c.typed) {
            e->selectAll();
            // Backspace empties the entry, which the last row needs, since typing an empty text
            // would press no key at all.
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, utf8(c.typed));
        }
        sink.clear();
        // Leaving the entry accepts it.
        QTest::keyClick(e, Qt::Key_Tab);
        if (*c.title) {
            ASSERT_EQ(sink.ownTitles(), QStringList{utf8(c.title)});
            EXPECT_EQ(
                sink.own()[0].text,
                QStringLiteral("This number is not valid.|Use zero if you can't correct it."));
            // A failed number takes the focus back from where Tab sent it; a good one lets it go.
            EXPECT_EQ(QApplication::focusWidget(), e);
        } else {
            EXPECT_TRUE(sink.own().empty());
            EXPECT_NE(QApplication::focusWidget(), e);
        }
        // The number stays; the form is completed without asking again.
        sink.clear();
        // The number is checked when the entry is accepted. ok() saves a failing number without
        // asking again, so the user can leave it as it is.
        EXPECT_TRUE(f->ok());
        EXPECT_TRUE(sink.own().empty());
    }
    // The last row for each field decides what is on file: the empty entry is stored as 0, and
    // 012345678RZ0001 as the digits 0123456780001, whose leading zero drops out of the number.
    EXPECT_EQ(stored(id)->QUEIDENTIFIER, 0);
    EXPECT_EQ(stored(id)->ACCTNUMT5, 123456780001);
}

// --- drop lists --------------------------------------------------------------------------------

TEST_F(Payers, DropListsStoreTheChosenEntry)
{
    // Codes count from 1 and positions from 0, so position 2 is stored as 3. The language is the
    // exception, its flag being the position itself.
    struct Case {
        const char* list;
        int chosen; // position in the list
        const char* field;
        const char* value;
    } cases[] = {
        {"L_LANGUAGE", 1, "LANGUAGEISFRENCH", "1"},
        {"L_LANGUAGE", 0, "LANGUAGEISFRENCH", "0"},
        {"L_FILINGMETHOD", 2, "FILINGMETHOD", "3"},
        {"L_DATATYPE", 1, "DATATYPE", "2"},
        {"L_FILINGMETHODQUE", 3, "QUEFILINGMETHOD", "4"},
        {"L_DATATYPEQUE", 2, "QUEDATATYPE", "3"},
    };
    const auto& layout = Payer::layout();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.chosen));
        // Starting as French makes the choice of entry 0 a real change in the second row.
        const auto id = add("Acme", [](Payer& p) { p.LANGUAGEISFRENCH = 1; });
        auto d = dictionary();
        auto f = form(*d, Request::Change, id);
        auto* list = f->findChild<QComboBox*>(QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(c.chosen);
        ASSERT_TRUE(f->ok());
        const auto p = stored(id);
        EXPECT_EQ(fieldText(layout.get(*p, layout.info().fieldIndex(c.field))), utf8(c.value));
    }
    // The lists hold the descriptions of their topics in code order.
    auto d = dictionary();
    auto f = form(*d, Request::Change, add("Lists"));
    auto* filing = f->findChild<QComboBox*>(QStringLiteral("L_FILINGMETHOD"));
    ASSERT_EQ(filing->count(), 4);
    EXPECT_EQ(filing->itemText(0), QStringLiteral("Paper - not yet filed"));
    EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("L_LANGUAGE"))->itemText(1),
              QStringLiteral("French"));
}

TEST_F(Payers, OlderQuebecFilingMethodsShowAndAreKeptTwoLower)
{
    // A stored 5 or 6 counts as two less: 5 becomes 3 and shows at position 2, 6 becomes 4 at
    // position 3. The codes 2 and 4 stay as they are.
    struct Case {
        const char* stored;
        int shown;
        const char* saved;
    } cases[] = {{"5", 2, "3"}, {"6", 3, "4"}, {"4", 3, "4"}, {"2", 1, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto id = add("Acme", [&](Payer& p) { p.QUEFILINGMETHOD = utf8(c.stored); });
        auto d = dictionary();
        auto f = form(*d, Request::Change, id);
        EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("L_FILINGMETHODQUE"))->currentIndex(),
                  c.shown);
        // Saving without an edit is enough to put the lower code on file, so an old value goes
        // away with the first OK.
        ASSERT_TRUE(f->ok());
        EXPECT_EQ(stored(id)->QUEFILINGMETHOD, utf8(c.saved));
    }
}

// --- saved against what the form read ----------------------------------------------------------

TEST_F(Payers, TheFormWritesOnlyWhatItEditedAgainstWhatItRead)
{
    // Each row changes the record through a second dictionary between the form's reading and its
    // saving, while the form edits SUMNAME. If both changed SUMNAME, the save is refused with
    // message 7, Theirs stays on file and the form stays open. Otherwise the form's Mine and the
    // other window's fields are both kept.
    struct Case {
        const char* name;
        std::function<void(Payer&)> otherWindow;
        std::vector<int> messages;
        bool saved;
        const char* sumName; // in the file afterwards
        const char* city;
        std::int32_t onFile;
    } cases[] = {
        {"the same field: message 7",
         [](Payer& p) { p.SUMNAME = QStringLiteral("Theirs"); },
         {7},
         false,
         "Theirs",
         "Start City",
         0},
        {"the counters moved: kept, no message",
         [](Payer& p) {
             p.NUMBERONFILE = 5;
             p.NUMBERSLIPST5 = 3;
             p.NUMBERSLIPSR3 = 1;
         },
         {},
         true,
         "Mine",
         "Start City",
         5},
        {"another field: both kept",
         [](Payer& p) { p.SLIPCITY = QStringLiteral("Their City"); },
         {},
         true,
         "Mine",
         "Their City",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto id = add("Start", [](Payer& p) { p.SLIPCITY = QStringLiteral("Start City"); });
        // Two dictionaries stand for two windows. The form has to be open, and so have read the
        // record, before the other one writes.
        auto mine = dictionary();
        auto f = form(*mine, Request::Change, id);

        auto other = dictionary();
        ASSERT_TRUE(other->payer.open());
        other->payer.rec().AUTOINC = id;
        ASSERT_TRUE(other->payer.fetch(Payer::KeyAutoInc));
        c.otherWindow(other->payer.rec());
        ASSERT_TRUE(other->payer.update());

        QLineEdit* sumName = line(f.get(), "PYR_SUMNAME");
        sumName->selectAll();
        // SUMNAME isn't left with Tab, so ok() has to take up text that is still being typed.
        QTest::keyClicks(sumName, QStringLiteral("Mine"));
        sink.clear();
        EXPECT_EQ(f->ok(), c.saved);
        EXPECT_EQ(sink.ids(), c.messages);
        EXPECT_EQ(f->isVisible(), !c.saved);
        const auto p = stored(id);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->SUMNAME, utf8(c.sumName));
        EXPECT_EQ(p->SLIPCITY, utf8(c.city));
        EXPECT_EQ(p->NUMBERONFILE, c.onFile);
        // onFile also marks the counters row: 5 goes with the 3 and 1 set there, 0 with untouched
        // counters.
        EXPECT_EQ(p->NUMBERSLIPST5, c.onFile ? 3 : 0);
        EXPECT_EQ(p->NUMBERSLIPSR3, c.onFile ? 1 : 0);
    }
}

// --- the selected payer ------------------------------------------------------------------------

TEST_F(Payers, TheSelectedPayerAfterEachRequest)
{
    // Each request runs on the browse and returns the payer concerned (0: none).
    using Run = std::function<std::int32_t(BrowsePayers&)>;
    // Three outcomes are told apart: the previous payer is still selected, the payer returned by
    // run is selected under selectedName, or, with neither, no payer is.
    struct Case {
        const char* name;
        Run run;
        bool previousStaysSelected;
        const char* selectedName; // of the payer concerned; "" when none is selected
    };
    const auto insertTyped = [](BrowsePayers& b) {
        b.insertRecord();
        // insertRecord() returns with the form open as a child of the browse, so it can be found
        // and typed into. Summary and slip name differ, which lets the checks tell by which one
        // the payer was selected.
        UpdatePayer* f = b.findChild<UpdatePayer*>();
        EXPECT_NE(f, nullptr);
        enter(f, "PYR_SLIPNAME_01", "New Slip");
        enter(f, "PYR_SUMNAME", "New Summary");
        return f;
    };
    const auto changeOf = [this](BrowsePayers& b, const char* sumName) {
        const auto id = add(sumName, [](Payer& p) { p.SLIPNAME_01 = QStringLiteral("Slip"); });
        // The payer was written through another dictionary after the browse opened, so the list
        // has to be read again before locate() can find it.
        b.refresh();
        b.locate(utf8(sumName));
        b.changeRecord();
        UpdatePayer* f = b.findChild<UpdatePayer*>();
        EXPECT_NE(f, nullptr);
        // Selected at once, by its slip name.
        EXPECT_EQ(G.SelectedPayer, id);
        EXPECT_EQ(G.SelectedPayerName, QStringLiteral("Slip"));
        return std::make_pair(id, f);
    };
    const Case cases[] = {
        {"insert saved: selected by summary name",
         [&](BrowsePayers& b) {
             UpdatePayer* f = insertTyped(b);
             EXPECT_TRUE(f->ok());
             return f->id();
         },
         false, "New Summary"},
        {"insert whose save fails: the previous one stays",
         [&](BrowsePayers& b) {
             UpdatePayer* f = insertTyped(b);
             // The file refuses new payers from now on.
             EXPECT_TRUE(b.data().exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Payer "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
             EXPECT_FALSE(f->ok());
             EXPECT_FALSE(sink.ids().empty());
             EXPECT_TRUE(b.data().exec("DROP TRIGGER refuse"));
             // Answers are queued before the call that asks. This one goes to boxes, while the
             // delete confirmation further down is answered through sink.
             boxes.answerNext(Answer::Yes); // "Changes will be lost!"
             EXPECT_TRUE(f->cancel());
             return 0;
         },
         true, ""},
        {"insert cancelled: the previous one stays",
         [&](BrowsePayers& b) {
             UpdatePayer* f = insertTyped(b);
             boxes.answerNext(Answer::Yes);
             EXPECT_TRUE(f->cancel());
             return 0;
         },
         true, ""},
        {"change completed: by summary name",
         [&](BrowsePayers& b) {
             const auto [id, f] = changeOf(b, "Changed");
             enter(f, "PYR_SUMNAME", "Changed Again");
             EXPECT_TRUE(f->ok());
             return id;
         },
         false, "Changed Again"},
        {"change cancelled still selects",
         [&](BrowsePayers& b) {
             const auto [id, f] = changeOf(b, "Looked At");
             // Selected as Slip when the form opened, the payer is selected as Looked At after the
             // cancel, so closing the form renames the selection even when nothing is saved.
             EXPECT_TRUE(f->cancel());
             return id;
         },
         false, "Looked At"},
        {"view selects at once, by slip name",
         [this](BrowsePayers& b) {
             const auto id =
                 add("Viewed", [](Payer& p) { p.SLIPNAME_01 = QStringLiteral("Viewed Slip"); });
             auto f = form(b.data(), Request::View, id);
             EXPECT_TRUE(f->ok()); // closes and saves nothing
             return id;
         },
         false, "Viewed Slip"},
        {"delete confirmed: none selected",
         [this](BrowsePayers& b) {
             b.locate(QStringLiteral("Already"));
             sink.answerNext(Answer::Yes);
             b.deleteRecord();
             return 0;
         },
         false, ""},
        {"delete refused: nothing changes",
         [this](BrowsePayers& b) {
             b.locate(QStringLiteral("Already"));
             sink.answerNext(Answer::No);
             b.deleteRecord();
             return 0;
         },
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files go before a dictionary of this row opens them, so the list holds the previous
        // payer and those the row adds, and no leftovers with similar names.
        QFile::remove(FileNames::payerFile(G.DataPath));
        QFile::remove(FileNames::recipientFile(G.DataPath));
        const auto previous = add("Already Selected");
        G.SelectedPayer = previous;
        G.SelectedPayerName = QStringLiteral("Already Selected");
        sink.clear();
        auto* b = new BrowsePayers(dictionary());
        b->open();
        const auto concerned = c.run(*b);
        if (c.previousStaysSelected) {
            EXPECT_EQ(G.SelectedPayer, previous);
            EXPECT_EQ(G.SelectedPayerName, QStringLiteral("Already Selected"));
        } else if (*c.selectedName) {
            EXPECT_NE(concerned, 0);
            EXPECT_EQ(G.SelectedPayer, concerned);
            EXPECT_EQ(G.SelectedPayerName, utf8(c.selectedName));
        } else {
            // Id and name are cleared together; a name left behind would show a payer that no
            // longer exists.
            EXPECT_EQ(G.SelectedPayer, 0);
            EXPECT_EQ(G.SelectedPayerName, QString());
        }
        delete b;
    }
}

// --- deleting ----------------------------------------------------------------------------------

TEST_F(Payers, DeletingAPayerDeletesItsRecipientsInOneGo)
{
    // Refusing has to leave all four recipients and both payers; confirming removes Alpha with A1
    // to A3 and leaves Beta with B1, so 4 records become 1.
    for (const Answer a : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(a == Answer::Yes ? "confirmed" : "refused");
        QFile::remove(FileNames::payerFile(G.DataPath));
        QFile::remove(FileNames::recipientFile(G.DataPath));
        const auto gone = add("Alpha");
        const auto kept = add("Beta");
        {
            auto d = dictionary();
            ASSERT_TRUE(d->payer.open());
            for (const char* n : {"A1", "A2", "A3"})
                test::addRecipient(*d, gone, n, 1, 0);
            test::addRecipient(*d, kept, "B1", 1, 1);
        }
        auto* b = new BrowsePayers(dictionary());
        b->open();
        b->first();
        ASSERT_EQ(b->currentRow()->rowid, gone);
        sink.clear();
        sink.answerNext(a);
        b->deleteRecord();
        EXPECT_EQ(sink.ids(), std::vector<int>{Msg::ConfirmDelete});
        delete b;

        auto d = dictionary();
        ASSERT_TRUE(d->payer.open());
        EXPECT_EQ(d->payer.get(gone).has_value(), a == Answer::No);
        EXPECT_TRUE(d->payer.get(kept).has_value());
        EXPECT_EQ(d->recipient.records(), a == Answer::Yes ? 1 : 4);
        d->recipient.clearRecord();
        d->recipient.rec().PAYERAUTOINC = gone;
        // After a confirmed delete B1 is still on file, yet next() has to fail, so this read stays
        // within the recipients of the deleted payer.
        d->recipient.set(Recipient::KeyPayer, 1);
        EXPECT_EQ(d->recipient.next(), a == Answer::No);
    }
}

// --- the browse --------------------------------------------------------------------------------

TEST_F(Payers, TheBrowseStartsOnTheSelectedPayerAndShowsItsAddress)
{
    const std::int32_t mex = lookupId(LookupTopic::Country, "MEX");
    // Makes a fill function for an address abroad with the given number of name and address lines.
    // The inner lambda copies mex and lines, as it is called after this one has returned.
    const auto abroad = [mex](int lines) {
        return [mex, lines](Payer& p) {
            const QString names[] = {QStringLiteral("Name One"), QStringLiteral("Name Two"),
                                     QStringLiteral("1 Calle"), QStringLiteral("Piso 2")};
            // add() has already put the summary name in SLIPNAME_01, so the four fields are
            // blanked before the first ones are filled.
            p.SLIPNAME_01 = p.SLIPNAME_02 = p.SLIPADDR_01 = p.SLIPADDR_02 = QString();
            QString* fields[] = {&p.SLIPNAME_01, &p.SLIPNAME_02, &p.SLIPADDR_01, &p.SLIPADDR_02};
            for (int i = 0; i < lines; ++i)
                *fields[i] = names[i];
            p.SLIPCITY = QStringLiteral("Puebla");
            p.SLIPPROV = QStringLiteral("ZZ");
            p.PDL_SLIPCOUNTRY = mex;
        };
    };
    struct Case {
        const char* name;
        std::function<void(Payer&)> fill;
        QStringList lines;
    };
    const Case cases[] = {
        {"four lines abroad: city and country on line 5",
         abroad(4),
         {"Name One", "Name Two", "1 Calle", "Piso 2", "Puebla  Mexico"}},
        {"three lines abroad: the country alone on line 5",
         abroad(3),
         {"Name One", "Name Two", "1 Calle", "Puebla", "Mexico"}},
        {"no name or address: the city on line 1",
         [](Payer& p) {
             p.SLIPNAME_01.clear();
             p.SLIPCITY = QStringLiteral("Victoria");
             p.SLIPPCODE = QStringLiteral("V8W 1A1");
         },
         {"Victoria  BC  V8W 1A1", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(FileNames::payerFile(G.DataPath));
        // Aaron and Zora sort before and after Middle, so starting on Middle can't be mistaken for
        // starting on the first or last row.
        add("Aaron");
        const auto id = add("Middle", [&](Payer& p) {
            c.fill(p);
            p.NUMBERONFILE = 12;
            p.NUMBERSLIPST5 = 10;
            p.NUMBERSLIPSR3 = 4;
            p.MEMO = QStringLiteral("Call in March");
        });
        add("Zora");
        G.SelectedPayer = id;
        auto* b = new BrowsePayers(dictionary());
        b->open();
        ASSERT_NE(b->currentRow(), nullptr);
        EXPECT_EQ(b->currentRow()->rowid, id);
        EXPECT_EQ(b->addressLines(), c.lines);
        EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("PYR_NUMBERONFILE"))->text(), "12");
        EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("PYR_NUMBERSLIPST5"))->text(), "10");
        EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("PYR_NUMBERSLIPSR3"))->text(), "4");
        EXPECT_EQ(b->findChild<QPlainTextEdit*>(QStringLiteral("PYR_MEMO"))->toPlainText(),
                  QStringLiteral("Call in March"));
        delete b;
    }
    // With no payer selected the list starts at the first summary name.
    G.SelectedPayer = 0;
    // The payers of the last row are still on file: Aaron, Middle and Zora, in this order.
    auto* b = new BrowsePayers(dictionary());
    b->open();
    EXPECT_EQ(b->data().payer.record(*b->currentRow()).SUMNAME, QStringLiteral("Aaron"));
    // Select makes the highlighted payer the selected one, by its summary name.
    b->down();
    b->selectCurrent();
    // Middle has to be the summary name, since the last row cleared the slip name.
    EXPECT_EQ(G.SelectedPayerName, QStringLiteral("Middle"));
    delete b;
}

TEST_F(Payers, BothWindowsTakeTheLanguageInForce)
{
    const auto id = add("Acme");
    struct Case {
        Language language;
        Request request;
        const char* caption;
        const char* firstTab;
        const char* prompt; // the federal account number's
        const char* browseCaption;
        const char* browseTab;
    } cases[] = {
        {Language::English, Request::Insert, "Adding a Payer", "   &Name", "Account number",
         "Browse the Payers", "Identifie&r"},
        {Language::English, Request::Change, "Changing a Payer", "   &Name", "Account number",
         "Browse the Payers", "Identifie&r"},
        {Language::English, Request::View, "View Record", "   &Name", "Account number",
         "Browse the Payers", "Identifie&r"},
        {Language::French, Request::Insert, "Ajouter un payeur", "   &Nom", "Numéro de compte",
         "Parcourir les Payeurs", "Code de &tri"},
        {Language::French, Request::Change, "Modification des données de payeur", "   &Nom",
         "Numéro de compte", "Parcourir les Payeurs", "Code de &tri"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Set before either window is made, since both take their texts from the language in force
        // then.
        G.Language = c.language;
        auto d = dictionary();
        auto f = form(*d, c.request, c.request == Request::Insert ? 0 : id);
        EXPECT_EQ(f->windowTitle(), utf8(c.caption));
        EXPECT_EQ(f->findChild<QTabWidget*>(QStringLiteral("CURRENTTAB"))->tabText(0),
                  utf8(c.firstTab));
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("PYR_ACCTNUMT5_PROMPT"))->text(),
                  utf8(c.prompt));
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("PYR_USER_ID"))->toolTip(),
                  QStringLiteral("Your internal identifier"));
        f.reset();
        auto* b = new BrowsePayers(dictionary());
        b->open();
        EXPECT_EQ(b->windowTitle(), utf8(c.browseCaption));
        EXPECT_EQ(b->findChild<QTabBar*>(QStringLiteral("CURRENTTAB"))->tabText(1),
                  utf8(c.browseTab));
        delete b;
    }
}

// --- in the frame, by keys ---------------------------------------------------------------------

TEST_F(Payers, APayerTypedInTheFrameIsStoredAndSelected)
{
    setHelpDirectory(QStringLiteral(QB_SHARE_DIR "/help"));
    Launcher launcher;
    fillProcedureRegistry(launcher, sink);
    MainFrame frame(launcher);
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QAction* item = frame.item("BROWSEPAYERS");
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("BROWSE_1"));
    QTest::keyClick(focused, Qt::Key_Insert);
    QApplication::processEvents();

    // Typed field after field, Tab to the next; the summary side fills itself.
    const std::pair<const char*, const char*> typing[] = {
        {"PYR_USER_ID", "ACME"},       {"PYR_SLIPNAME_01", "Acme Dividends"},
        {"PYR_SLIPNAME_02", "Canada"}, {"PYR_SLIPADDR_01", "1 Bay St"},
        {"PYR_SLIPADDR_02", ""},       {"PYR_SLIPCITY", "Toronto"},
        {"L_SLIPPROV", "on"},          {"PYR_SLIPPCODE", "M5J 2N8"},
        {"L_SLIPCOUNTRY", ""},         {"PYR_SUMNAME", ""},
        {"PYR_SUMADDR_01", ""},        {"PYR_SUMADDR_02", ""},
        {"PYR_SUMCITY", ""},           {"L_SUMPROV", ""},
        {"PYR_SUMPCODE", ""},          {"L_SUMCOUNTRY", ""},
    };
    // Keys go to the focused widget, not to one found by name, so the table's order is checked as
    // the Tab order. ASSERT stops at the first wrong entry, before its text goes into the wrong
    // field. An empty text means that Tab alone is pressed, and the summary entries must then hold
    // what was copied.
    for (const auto& [name, text] : typing) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << name;
        ASSERT_EQ(w->objectName(), QString::fromLatin1(name));
        QTest::keyClicks(w, utf8(text));
        QTest::keyClick(w, Qt::Key_Tab);
    }
    QWidget* ok = QApplication::focusWidget();
    ASSERT_NE(ok, nullptr);
    ASSERT_EQ(ok->objectName(), QStringLiteral("OK"));
    // Space presses the focused button, so the payer is saved from the keyboard alone.
    QTest::keyClick(ok, Qt::Key_Space);
    QApplication::processEvents();

    EXPECT_EQ(frame.statusZone2(), QStringLiteral("Payer = Acme Dividends Canada"));
    ASSERT_NE(G.SelectedPayer, 0);
    const auto p = stored(G.SelectedPayer);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->USER_ID, QStringLiteral("ACME"));
    EXPECT_EQ(p->SLIPNAME_01, QStringLiteral("Acme Dividends"));
    EXPECT_EQ(p->SUMNAME, QStringLiteral("Acme Dividends Canada"));
    EXPECT_EQ(p->SUMADDR_01, QStringLiteral("1 Bay St"));
    EXPECT_EQ(p->SUMCITY, QStringLiteral("Toronto"));
    EXPECT_EQ(p->SUMPCODE, QStringLiteral("M5J 2N8"));
    const auto on = lookupId(LookupTopic::ProvState, "ON");
    // Typed as on in small letters, stored as ON, with the id of that lookup.
    EXPECT_EQ(p->SLIPPROV, QStringLiteral("ON"));
    EXPECT_EQ(p->PDL_SLIPPROV, on);
    EXPECT_EQ(p->SUMPROV, QStringLiteral("ON"));
    EXPECT_EQ(p->PDL_SUMPROV, on);
    EXPECT_EQ(p->SLIPCOUNTRY_CODE, QStringLiteral("CAN"));
    EXPECT_EQ(p->PDL_SLIPCOUNTRY, LookupId::CAN);
    EXPECT_EQ(p->SUMCOUNTRY_CODE, QStringLiteral("CAN"));
    EXPECT_EQ(p->PDL_SUMCOUNTRY, LookupId::CAN);
    // Year, currency, filing method and language weren't typed; they come from the primed record.
    EXPECT_EQ(p->YEAR, QStringLiteral("2009"));
    EXPECT_EQ(p->CURRENCY_CODE, QStringLiteral("CAD"));
    EXPECT_EQ(p->PDL_CURRENCY, LookupId::CAD);
    EXPECT_EQ(p->FILINGMETHOD, QStringLiteral("1"));
    EXPECT_EQ(p->LANGUAGEISFRENCH, 0);
    // The browse shows the new payer, highlighted.
    auto* browse = frame.findChild<BrowsePayers*>();
    ASSERT_NE(browse, nullptr);
    ASSERT_NE(browse->currentRow(), nullptr);
    EXPECT_EQ(browse->currentRow()->rowid, G.SelectedPayer);
    // Index 3 is the fourth line: the empty second address line closes up, so the city follows 1
    // Bay St. value() gives an empty text for an index out of range.
    EXPECT_EQ(browse->addressLines().value(3), QStringLiteral("Toronto  ON  M5J 2N8"));
    EXPECT_TRUE(sink.shown().empty());
    EXPECT_TRUE(sink.own().empty());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.titles().join(u',').toStdString();
    frame.mdiArea()->closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace qb
