// The lookup entry on the supplied lookup files, driven with keystrokes.
#include "core/lookup/LookupEntryClass.h"

#include "core/data/DataDictionary.h"
#include "support/RecordingSink.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace qb {
namespace {

// QB_SHARE_DIR has to be a string literal, because QStringLiteral builds the string at compile
// time.
QString supplied(const char* name)
{
    return QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QString::fromLatin1(name));
}

// Stands in for the form around the entry: code, abbrev and id are the form's fields, which the
// entry reads and writes through callbacks. A test presets code and id, calls open(), sends keys
// to line() and then checks the fields.
class Entry : public ::testing::Test {
protected:
    // Builds a new dictionary and a new entry on each call, so a test may call it once per case.
    // It leaves code, id, abbrev, browses and assigned as they are; a test that loops has to reset
    // those it compares with fixed values.
    void open(const char* lookupFile, LookupEntryClass::Field field, int topic,
              Request request = Request::Change, unsigned flags = 22)
    {
        dict = std::make_unique<DataDictionary>(
            FileNames::of(work.path(), work.path(), supplied(lookupFile)), sink);
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper,
        // not the test that called it.
        ASSERT_TRUE(dict->lookup.open());
        entry = std::make_unique<LookupEntryClass>();
        entry->init(dict->lookup, field, 1, flags, topic);
        // The callbacks are set before entry->open() at the end, since opening already reads the
        // stored code and id and may write them back.
        entry->setScreenField([this] { return code; }, [this](const QString& v) { code = v; });
        entry->setIdPair([this] { return id; }, [this](std::int32_t v) { id = v; });
        entry->addField(LookupEntryClass::Field::Code, [this](const QString& v) { abbrev = v; });
        entry->afterAssign = [this](const Lookup&) { ++assigned; };
        // Takes the place of the browse window. It records the seed, checks that the number given
        // to init() comes back with a Select request, and answers at once: with browseAnswer set
        // it hands over that record and completes, otherwise it cancels and leaves chosen alone.
        entry->run = [this](int number, Request r, const QString& seed, Lookup& chosen) {
            browses.push_back(seed);
            EXPECT_EQ(number, 1);
            EXPECT_EQ(r, Request::Select);
            if (browseAnswer)
                chosen = *browseAnswer;
            return browseAnswer ? Response::Completed : Response::Cancelled;
        };
        entry->open(request);
    }
    QLineEdit* line() const { return entry->entry(); }
    // Finds the id by topic and code through the dictionary's own lookup record, whose contents it
    // overwrites. It needs the dictionary that open() makes, so it can't be called before open().
    // A code that isn't in the topic gives -1.
    std::int32_t idOf(const char* c, int topic = LookupTopic::ProvState)
    {
        dict->lookup.clearRecord();
        dict->lookup.rec().TOPIC = topic;
        dict->lookup.rec().ABBREVIATION = QString::fromLatin1(c);
        return dict->lookup.tryFetch(Lookup::Key_Code) ? dict->lookup.rec().AUTOINC : -1;
    }

    QTemporaryDir work;
    test::RecordingSink sink;
    // Declared before entry so that it is destroyed after it: the entry was initialised with this
    // dictionary's lookup.
    std::unique_ptr<DataDictionary> dict;
    std::unique_ptr<LookupEntryClass> entry;
    QString code; // the screen field: the code or the description the entry shows
    QString abbrev;
    std::int32_t id = 0;
    // Counts the afterAssign calls over the whole test, opening included, so tests compare it with
    // a value taken just before the step they check.
    int assigned = 0;
    // Holds one seed for each browse opened, so its size is also the number of browses.
    std::vector<QString> browses;
    std::optional<Lookup> browseAnswer;
};

// Each case starts from an empty code and a zero id, plays its keys and then compares the entry's
// text, selection and cursor with what reached the form's fields.
TEST_F(Entry, KeystrokeScripts)
{
    struct Key {
        Qt::Key key;
        const char* text; // typed text for character keys
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const char* text;
        const char* selected;
        // The completed tail is selected backwards, so the cursor stands where typing goes on:
        // after "b" the entry shows BC with C selected and the cursor at 1.
        int cursor;
        const char* code; // "" when cleared
        int browsesOpened;
    };
    // Backspace shortens the typed prefix, not the shown code. After "b" the first Backspace
    // empties the prefix, yet BC stays, fully selected with the cursor at 0; the second one erases
    // the selected text and clears the field and the id. In the "q", "x" case the cancelled browse
    // returns the entry to QC with the prefix "q".
    const Case cases[] = {
        {"first letter completes", {{Qt::Key_B, "b"}}, "BC", "C", 1, "BC", 0},
        {"second letter", {{Qt::Key_B, "b"}, {Qt::Key_C, "c"}}, "BC", "", 2, "BC", 0},
        {"next code of the letter", {{Qt::Key_N, "n"}, {Qt::Key_S, "s"}}, "NS", "", 2, "NS", 0},
        {"lower case matches", {{Qt::Key_Q, "q"}}, "QC", "C", 1, "QC", 0},
        {"backspace keeps the code, all selected",
         {{Qt::Key_B, "b"}, {Qt::Key_Backspace, ""}},
         "BC",
         "BC",
         0,
         "BC",
         0},
        {"erasing clears",
         {{Qt::Key_B, "b"}, {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""}},
         "",
         "",
         0,
         "",
         0},
        {"no match then cancel keeps the last match",
         {{Qt::Key_Q, "q"}, {Qt::Key_X, "x"}},
         "QC",
         "C",
         1,
         "QC",
         1},
        {"down on an empty entry shows the first", {{Qt::Key_Down, ""}}, "AB", "AB", 0, "AB", 0},
        {"down steps", {{Qt::Key_Down, ""}, {Qt::Key_Down, ""}}, "AK", "AK", 0, "AK", 0},
        {"up steps back", {{Qt::Key_O, "o"}, {Qt::Key_Up, ""}}, "NY", "NY", 0, "NY", 0},
    };
    for (const auto& c : cases) {
        // Cleared before open(), because a Change request would show whatever the previous case
        // left in the fields.
        code.clear();
        id = 0;
        browses.clear();
        open("English.TPS", LookupEntryClass::Field::Code, LookupTopic::ProvState);
        line()->setFocus();
        for (const Key& k : c.keys)
            QTest::keyClick(line(), k.key, Qt::NoModifier);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(line()->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(line()->selectedText(), QString::fromLatin1(c.selected));
        EXPECT_EQ(line()->cursorPosition(), c.cursor);
        EXPECT_EQ(code, QString::fromLatin1(c.code));
        // A cleared entry must also store id 0, not keep the id of the last match.
        const int expectedId = *c.code ? idOf(c.code) : 0;
        EXPECT_EQ(id, expectedId);
        EXPECT_EQ(static_cast<int>(browses.size()), c.browsesOpened);
    }
}

// No browseAnswer is set at first, so the first browse is cancelled; the second one is answered
// with ON.
TEST_F(Entry, ANonMatchingKeyBeepsAndOpensTheBrowseSeededWithTheTypedText)
{
    open("English.TPS", LookupEntryClass::Field::Code, LookupTopic::ProvState);
    QTest::keyClicks(line(), QStringLiteral("n"));
    const std::int32_t before = id;
    QTest::keyClicks(line(), QStringLiteral("q"));
    EXPECT_EQ(entry->beeps(), 1);
    // The seed is the prefix that still matched, in the case of the shown code, without the
    // refused key: "n" then "q" gives "N".
    ASSERT_EQ(browses, std::vector<QString>{QStringLiteral("N")});
    EXPECT_EQ(id, before);
    // A completed browse takes the chosen entry.
    Lookup on;
    // The record is filled by hand with the real id, as a browse would hand it over.
    on.AUTOINC = idOf("ON");
    on.TOPIC = LookupTopic::ProvState;
    on.ABBREVIATION = QStringLiteral("ON");
    browseAnswer = on;
    const int assignedBefore = assigned;
    QTest::keyClick(line(), Qt::Key_Down, Qt::AltModifier);
    // Alt+Down seeds the browse with the whole shown code: "n" had completed to NB, so the seed is
    // NB and not N.
    EXPECT_EQ(browses.back(), QStringLiteral("NB"));
    EXPECT_EQ(line()->text(), QStringLiteral("ON"));
    EXPECT_EQ(id, on.AUTOINC);
    EXPECT_EQ(assigned, assignedBefore + 1);
}

// All cases run on one entry, so each row builds on the one before. " Mb " is trimmed and matched
// to MB; "xx" matches nothing and opens a browse, whose cancel keeps MB; an empty clipboard
// changes nothing, and the browse count stays at 1.
TEST_F(Entry, PasteLooksTheCodeUpWithoutRegardToCase)
{
    open("English.TPS", LookupEntryClass::Field::Code, LookupTopic::ProvState);
    struct Case {
        const char* clipboard;
        const char* text;
        int browsesOpened;
    } cases[] = {{"on", "ON", 0}, {" Mb ", "MB", 0}, {"xx", "MB", 1}, {"", "MB", 1}};
    for (const auto& c : cases) {
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        QTest::keyClick(line(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(line()->text(), QString::fromLatin1(c.text)) << c.clipboard;
        EXPECT_EQ(code, QString::fromLatin1(c.text)) << c.clipboard;
        EXPECT_EQ(static_cast<int>(browses.size()), c.browsesOpened) << c.clipboard;
    }
}

// The first level compares base letters and ignores accents and case. So "e" finds Égypte, and
// "es" moves on to Espagne with the cursor after the two typed letters.
TEST_F(Entry, DescriptionsMatchTheirFirstLevel)
{
    open("French.TPS", LookupEntryClass::Field::Description, LookupTopic::Country);
    QTest::keyClicks(line(), QStringLiteral("e"));
    EXPECT_EQ(line()->text(), QString::fromUtf16(u"Égypte"));
    QTest::keyClicks(line(), QStringLiteral("s"));
    EXPECT_EQ(line()->text(), QStringLiteral("Espagne"));
    EXPECT_EQ(line()->selectedText(), QStringLiteral("pagne"));
}

// A blank may end one description or lead into a longer one, so it has to count as a typed
// character. "Soudan " still means SDN and shows the blank; adding "d" moves on to "Soudan du
// Sud".
TEST_F(Entry, ABlankTypedInADescriptionStaysInThePrefix)
{
    struct Case {
        const char* lookupFile;
        int topic;
        const char* typed;
        Qt::Key then; // a key pressed after the typing, or 0
        const char* text;
        const char* selected;
        int cursor;
        const char* abbreviation;
        const char* browseSeed; // "" when no browse opened
    };
    // Backspace after "Soudan d" cuts the prefix to 7 characters but stays on SSD instead of
    // returning to SDN. "guinee e" is 8 characters and covers "Guinée é", so "quatoriale" is
    // selected. "Domin " matches nothing and seeds the browse with "Domin", while in "Dominica r"
    // the blank was accepted before the "r" failed, so the seed keeps it.
    const Case cases[] = {
        {"French.TPS", LookupTopic::Country, "Soudan d", Qt::Key(0), "Soudan du Sud", "u Sud", 8,
         "SSD", ""},
        {"French.TPS", LookupTopic::Country, "Soudan ", Qt::Key(0), "Soudan ", "", 7, "SDN", ""},
        {"French.TPS", LookupTopic::Country, "Soudan d", Qt::Key_Backspace, "Soudan du Sud",
         "du Sud", 7, "SSD", ""},
        {"French.TPS", LookupTopic::Country, "Soudan ", Qt::Key_Backspace, "Soudan", "", 6, "SDN",
         ""},
        {"French.TPS", LookupTopic::Country, "Soudan ", Qt::Key_Down, "Soudan du Sud",
         "Soudan du Sud", 0, "SSD", ""},
        {"French.TPS", LookupTopic::Country, "guinee e", Qt::Key(0), "Guinée équatoriale",
         "quatoriale", 8, "GNQ", ""},
        {"French.TPS", LookupTopic::Country, "samoa a", Qt::Key(0), "Samoa américaines",
         "méricaines", 7, "ASM", ""},
        {"French.TPS", LookupTopic::Country, "georgie d", Qt::Key(0),
         "Géorgie du Sud, îles Sandwich", "u Sud, îles Sandwich", 9, "SGS", ""},
        {"French.TPS", LookupTopic::Currency, "won n", Qt::Key(0), "Won nord-coréen", "ord-coréen",
         5, "KPW", ""},
        {"English.TPS", LookupTopic::Country, "Domin ", Qt::Key(0), "Dominica", "ica", 5, "DMA",
         "Domin"},
        {"English.TPS", LookupTopic::Country, "Dominica r", Qt::Key(0), "Dominica ", "", 9, "DMA",
         "Dominica "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.then ? " and a key" : ""));
        code.clear();
        abbrev.clear();
        id = 0;
        browses.clear();
        open(c.lookupFile, LookupEntryClass::Field::Description, c.topic);
        line()->setFocus();
        QTest::keyClicks(line(), QString::fromLatin1(c.typed));
        if (c.then)
            QTest::keyClick(line(), c.then);
        // Compared as UTF-8, because the expected texts hold accented letters that fromLatin1
        // would misread.
        EXPECT_EQ(line()->text().toStdString(), c.text);
        EXPECT_EQ(line()->selectedText().toStdString(), c.selected);
        EXPECT_EQ(line()->cursorPosition(), c.cursor);
        // The entry shows descriptions here, so the code arrives through the extra field added in
        // open() and tells which record was taken.
        EXPECT_EQ(abbrev.toStdString(), c.abbreviation);
        EXPECT_EQ(id, idOf(c.abbreviation, c.topic));
        // The form's field holds the description itself, without the typed blank.
        EXPECT_EQ(code, entry->record().DESC);
        EXPECT_EQ(browses.empty() ? std::string() : browses.back().toStdString(), c.browseSeed);
    }
}

// The stored id wins over the stored code: with XX and the id of BC, both end as BC. The code is
// used only when the id is unknown, and then the id is corrected from it. If neither is known,
// both stay as stored, so the form's data isn't lost.
TEST_F(Entry, OpeningFillsTheEntryFromTheStoredIdOrRepairsIt)
{
    struct Case {
        const char* name;
        Request request;
        unsigned flags;
        const char* storedCode;
        std::int32_t storedId; // -1: the id of BC
        const char* text;
        const char* code;
        std::int32_t id; // -1: the id of BC, -2: unchanged
    } cases[] = {
        {"change with a known id", Request::Change, 22, "XX", -1, "BC", "BC", -1},
        {"unknown id, known code: repaired", Request::Change, 22, "BC", 999999, "BC", "BC", -1},
        {"unknown id and code: left alone", Request::Change, 22, "Q9", 999999, "Q9", "Q9", -2},
        {"insert shows the primed id", Request::Insert, 22, "", -1, "BC", "BC", -1},
        {"insert with 0x800 starts blank", Request::Insert, 22 | 0x800, "BC", -1, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's dictionary before the local one below opens the same file.
        dict.reset();
        code = QString::fromLatin1(c.storedCode);
        id = 0;
        {
            // The id must be in place before open() reads it, and idOf() needs the dictionary that
            // open() makes, so a short-lived one finds BC here and is gone before open() runs.
            DataDictionary d(FileNames::of(work.path(), work.path(), supplied("English.TPS")),
                             sink);
            d.lookup.open();
            d.lookup.rec().TOPIC = LookupTopic::ProvState;
            d.lookup.rec().ABBREVIATION = QStringLiteral("BC");
            d.lookup.tryFetch(Lookup::Key_Code);
            id = c.storedId == -1 ? d.lookup.rec().AUTOINC : c.storedId;
        }
        // Kept from before the opening, for the case that expects the id to be unchanged.
        const std::int32_t stored = id;
        open("English.TPS", LookupEntryClass::Field::Code, LookupTopic::ProvState, c.request,
             c.flags);
        EXPECT_EQ(line()->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(code, QString::fromLatin1(c.code));
        EXPECT_EQ(id, c.id == -1 ? idOf("BC") : c.id == -2 ? stored : c.id);
    }
}

// Each action runs on a newly opened entry that shows BC, and none may change the text or the
// fields, open a browse, assign or beep.
TEST_F(Entry, AReadOnlyEntryTakesNoKeysAndKeepsItsCodeAndId)
{
    struct Case {
        const char* name;
        std::function<void(QLineEdit*)> act;
    };
    const Case cases[] = {
        {"typing", [](QLineEdit* e) { QTest::keyClicks(e, QStringLiteral("on")); }},
        {"Backspace", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Backspace); }},
        {"Delete at the start",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_Home);
             QTest::keyClick(e, Qt::Key_Delete);
         }},
        {"Down", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Down); }},
        {"Up", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Up, Qt::ControlModifier); }},
        {"Ctrl+V",
         [](QLineEdit* e) {
             // ON is a valid code of this topic, so only the read-only state can keep the paste
             // from replacing BC.
             QApplication::clipboard()->setText(QStringLiteral("ON"));
             QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Alt+Down", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Down, Qt::AltModifier); }},
        {"double click", [](QLineEdit* e) { QTest::mouseDClick(e, Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        browses.clear();
        code = QStringLiteral("BC");
        open("English.TPS", LookupEntryClass::Field::Code, LookupTopic::ProvState, Request::View);
        const std::int32_t bc = idOf("BC");
        id = bc;
        // Opened a second time because the id of BC could be looked up only after the first
        // opening had made the dictionary.
        entry->open(Request::View);
        line()->setReadOnly(true);
        const int assignedBefore = assigned;
        line()->setFocus();
        c.act(line());
        EXPECT_EQ(line()->text(), QStringLiteral("BC"));
        EXPECT_EQ(code, QStringLiteral("BC"));
        // The extra field was filled by the opening itself; showing a stored id also passes its
        // code on.
        EXPECT_EQ(abbrev, QStringLiteral("BC"));
        EXPECT_EQ(id, bc);
        EXPECT_TRUE(browses.empty());
        EXPECT_EQ(assigned, assignedBefore);
        EXPECT_EQ(entry->beeps(), 0);
        EXPECT_FALSE(entry->button()->isEnabled());
    }
}

// The entry first shows BC or starts blank; then the form's fields are changed behind its back and
// reset() has to catch up. With force it reads the id again and repairs it from the code where
// needed, even when read-only. Without force it keeps showing BC while the form holds MB, unless
// the request has changed, as from Insert to Change.
TEST_F(Entry, ResetShowsTheStoredIdRepairsAnUnknownOneAndReopensOnANewRequest)
{
    struct Case {
        const char* name;
        Request opened;
        unsigned flags;
        bool readOnly;
        const char* formCode; // what the form stores before the reset
        const char* formIdOf; // its id: that code's, or `formId` when null
        std::int32_t formId;
        Request resetRequest;
        bool force;
        const char* text;
        const char* code;
        const char* idOfCode; // the id expected: that code's, or `formId` when null
    } cases[] = {
        {"a changed id is shown", Request::Change, 22, false, "XX", "ON", 0, Request::Change, true,
         "ON", "ON", "ON"},
        {"unknown id, known code: repaired", Request::Change, 22, false, "MB", nullptr, 999999,
         Request::Change, true, "MB", "MB", "MB"},
        {"unknown id and code: left alone", Request::Change, 22, false, "Q9", nullptr, 999999,
         Request::Change, true, "Q9", "Q9", nullptr},
        {"read-only, unknown id and code: left alone", Request::View, 22, true, "Q9", nullptr,
         999999, Request::View, true, "Q9", "Q9", nullptr},
        {"read-only, unknown id, known code: repaired", Request::View, 22, true, "MB", nullptr,
         999999, Request::View, true, "MB", "MB", "MB"},
        {"without force the entry stays", Request::Change, 22, false, "MB", "MB", 0,
         Request::Change, false, "BC", "MB", "MB"},
        {"an insert saved, now a change: opened again", Request::Insert, 22 | 0x800, false, "MB",
         "MB", 0, Request::Change, false, "MB", "MB", "MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        code = QStringLiteral("BC");
        open("English.TPS", LookupEntryClass::Field::Code, LookupTopic::ProvState, c.opened,
             c.flags);
        id = idOf("BC");
        // The first opening only provides the dictionary for idOf(); this one starts the entry
        // with the id of BC. With 0x800 it clears both fields instead, which is why the form's
        // values are set afterwards.
        entry->open(c.opened);
        line()->setReadOnly(c.readOnly);
        code = QString::fromLatin1(c.formCode);
        id = c.formIdOf ? idOf(c.formIdOf) : c.formId;
        entry->reset(c.resetRequest, c.force);
        EXPECT_EQ(line()->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(code, QString::fromLatin1(c.code));
        EXPECT_EQ(id, c.idOfCode ? idOf(c.idOfCode) : c.formId);
    }
}

TEST_F(Entry, TheButtonShowsOnlyWhileTheEntryHasTheFocus)
{
    QWidget window;
    open("English.TPS", LookupEntryClass::Field::Code, LookupTopic::ProvState);
    auto* other = new QLineEdit(&window);
    // Done before the window is shown, so that the entry appears together with its parent.
    entry->setParent(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Moves the focus away first, so that the hidden button is checked from a known state.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(entry->button()->isVisible());
    line()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(entry->button()->isVisible());
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(entry->button()->isVisible());
    // A window deletes the children it still has, but the entry belongs to the fixture's
    // unique_ptr; without this line it would be deleted twice.
    entry->setParent(nullptr);
}

// A country that its province decides: no key, paste or lookup changes it.
TEST_F(Entry, AReadOnlyEntryKeepsItsValue)
{
    open("English.TPS", LookupEntryClass::Field::Code, LookupTopic::ProvState);
    id = idOf("ON");
    entry->open(Request::Change);
    // Set after the opening, so the entry already shows ON when it becomes read-only.
    line()->setReadOnly(true);
    QApplication::clipboard()->setText(QStringLiteral("QC"));
    Lookup qc;
    qc.AUTOINC = idOf("QC");
    qc.ABBREVIATION = QStringLiteral("QC");
    // Any browse that opened would complete with QC, so a missed check would show as a changed
    // value and not pass as a cancelled browse.
    browseAnswer = qc;
    const int assignedBefore = assigned;
    QTest::keyClicks(line(), QStringLiteral("b"));
    QTest::keyClick(line(), Qt::Key_Down);
    QTest::keyClick(line(), Qt::Key_Backspace);
    QTest::keyClick(line(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(line(), Qt::Key_Down, Qt::AltModifier);
    QTest::mouseDClick(line(), Qt::LeftButton);
    // Calls the lookup directly, past the key and mouse handling, since the read-only state must
    // stop this way in as well.
    entry->callLookup(QString());
    EXPECT_EQ(line()->text(), QStringLiteral("ON"));
    EXPECT_EQ(code, QStringLiteral("ON"));
    EXPECT_EQ(id, idOf("ON"));
    EXPECT_TRUE(browses.empty());
    EXPECT_EQ(assigned, assignedBefore);
}

// Each refused bit is added to 22, which contains none of them, so the added bit alone causes the
// exception. The lookup is never opened: init() checks its options without reading the file.
TEST(EntryOptions, OptionsTheProgramNeverPassesAreRefused)
{
    QTemporaryDir work;
    test::RecordingSink sink;
    DataDictionary d(FileNames::of(work.path(), work.path(), supplied("English.TPS")), sink);
    LookupEntryClass e;
    for (unsigned flag : {0x1u, 0x200u, 0x1000u, 0x4000u, 0x8000u, 0x40000u})
        EXPECT_THROW(e.init(d.lookup, LookupEntryClass::Field::Code, 1, 22 | flag, 4),
                     std::invalid_argument)
            << flag;
    // 0x800 is the one extra option tried here that is accepted; other tests use it to start an
    // insert blank.
    EXPECT_NO_THROW(e.init(d.lookup, LookupEntryClass::Field::Code, 1, 22 | 0x800, 4));
}

} // namespace
} // namespace qb
