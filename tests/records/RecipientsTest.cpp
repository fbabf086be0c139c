// The recipient form, its browse and the payer's totals: the counters that every save moves in
// its own transaction, the recount, saves conditional on what the form read, the refusals, and
// the whole road from the frame's menu.
#include "records/recipients/BrowseRecipients.h"
#include "records/recipients/PayerCounts.h"
#include "records/recipients/RecipientNameLines.h"
#include "records/recipients/RecipientWriter.h"
#include "records/recipients/RecountPayer.h"
#include "records/recipients/ShowTotals.h"
#include "records/recipients/UpdateRecipient.h"

#include "app/ProcedureRegistry.h"
#include "core/frame/MainFrame.h"
#include "core/frame/SelectedPayer.h"
#include "core/lookup/LookupEntryClass.h"
#include "platform/help/HelpViewer.h"
#include "platform/ui/PictureEntry.h"
#include "support/DataFixture.h"
#include "support/JobWait.h"
#include "support/MessageRecorder.h"
#include "support/RealFrame.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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
#include <ostream>

namespace qb {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// PayerCounts and outside the unnamed one below. Without it, a failed comparison would not print
// the three counters in this readable form.
void PrintTo(const PayerCounts& c, std::ostream* os)
{
    *os << "{" << c.onFile << ", " << c.t5 << ", " << c.r3 << "}";
}

namespace {

// For literals that parse: the result is dereferenced without looking at it.
Money m(const char* s)
{
    return *Money::parse(QString::fromLatin1(s));
}

// Finds a control by its object name. A missing name is recorded as a failure that shows it, but
// the test runs on and the null pointer goes back to the caller. An ASSERT is not possible here,
// as it needs a function that returns void.
template <class W> W* child(QWidget& w, const char* name)
{
    W* c = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Types over the text of an entry, as the user does after Tab.
void type(QWidget& w, const char* name, const char* text)
{
    auto* e = child<QLineEdit>(w, name);
    // With the whole text selected, the first key replaces it; otherwise the new text would be
    // added to the old.
    e->selectAll();
    // keyClicks sends nothing for an empty string and would leave the old text in place, so
    // blanking an entry takes a real Delete key.
    if (*text)
        QTest::keyClicks(e, QString::fromUtf8(text));
    else
        QTest::keyClick(e, Qt::Key_Delete);
}

// Types an amount and accepts it by leaving the entry with Tab (Enter would press OK).
void typeAmount(QWidget& w, const char* name, const char* text)
{
    auto* e = child<QLineEdit>(w, name);
    // The window has to be active before the entry can take the keyboard focus, and without the
    // focus the Tab below would not leave the entry and accept the amount.
    QApplication::setActiveWindow(w.window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.window()));
    focusControl(e);
    type(w, name, text);
    QTest::keyClick(e, Qt::Key_Tab);
    // Lets work that was queued when the focus moved run before the caller looks at totals,
    // messages or focus.
    QApplication::processEvents();
}

void chooseType(QWidget& w, char type)
{
    // The type character is the last part of the button's name, so '3' clicks EMP_RCPTTYPE_3.
    // click() acts like a press by the user and sends the signals that reshape the form.
    child<QRadioButton>(w, (std::string("EMP_RCPTTYPE_") + type).c_str())->click();
}

// Gives each test its own folders, files and one payer. Forms get the dictionary kept here, and
// the tests open a second dictionary on the same files to act as another window. Messages are
// recorded instead of shown, in sink or in boxes, and answers must be queued before the step that
// asks.
class Recipients : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals come first, because dictionary() takes the file names from G and the payer
        // is then added through that dictionary.
        test::resetGlobals(work, &config);
        dict = dictionary();
        payer = test::addPayer(*dict, "Payer One");
    }
    // Each call gives an independent set of open files with its own record buffers. Tests that
    // need a second window call it again rather than sharing dict, whose buffers the form under
    // test is using.
    std::unique_ptr<DataDictionary> dictionary()
    {
        auto d = std::make_unique<DataDictionary>(G.fileNames(), sink);
        EXPECT_TRUE(d->recipient.open());
        EXPECT_TRUE(d->lookup.open());
        return d;
    }
    // Reads the stored payer afresh, so the result is what is in the file and not what a form
    // remembers. The payer must exist, since the record is dereferenced directly.
    PayerCounts counters(std::int32_t id) { return PayerCounts::stored(*dict->payer.get(id)); }
    // An id of 0 goes with an insert, and 0 for the payer means the fixture's own one.
    std::unique_ptr<UpdateRecipient> form(Request r, std::int32_t id = 0, std::int32_t of = 0)
    {
        auto f = std::make_unique<UpdateRecipient>(*dict, r, of ? of : payer, id);
        // The unique_ptr owns the form. Left to delete itself on closing, it would be destroyed
        // twice, and tests could not ask it for its response or id after OK.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->open();
        f->show();
        return f;
    }
    // Opens the form, lets `edit` type into it and presses OK; the id of what it saved, or 0.
    std::int32_t save(Request r, std::int32_t id, const std::function<void(UpdateRecipient&)>& edit)
    {
        auto f = form(r, id);
        edit(*f);
        // Tests read 0 as "not saved", which works because a stored recipient has an id other than
        // 0.
        return f->ok() ? f->id() : 0;
    }
    // Counts the stored recipients independently of the payer's counters, so the two can be
    // compared. It walks the payer key from a cleared buffer that holds just the payer id, and
    // leaves dict->recipient on another record than before.
    std::int32_t recipientsOf(std::int32_t id)
    {
        std::int32_t n = 0;
        dict->recipient.clearRecord();
        dict->recipient.rec().PAYERAUTOINC = id;
        dict->recipient.set(Recipient::KeyPayer, 1);
        while (dict->recipient.next())
            ++n;
        return n;
    }

    QTemporaryDir work, config;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
    // Declared after the folders and the sink it is built with, so it is destroyed before them:
    // members go in reverse order.
    std::unique_ptr<DataDictionary> dict;
    std::int32_t payer = 0;
};

// The line is surname, comma, blank, given name, blank, initial, with blanks at the end removed. A
// missing given name keeps its blanks, hence ",  L", but a person with no names at all gives an
// empty line instead of a lone comma. An individual's second line is emptied even when a second
// surname is present.
TEST(RecipientNameLines, BuiltFromThePersonsOfAnIndividualOrAJointAccount)
{
    // The second person's given name and initial are never set, which is why "Roy" gives "Roy,".
    // In the long case the surname takes 30 characters and the comma and blank 2, leaving 13 of
    // the 45 for the given name; the initial is lost.
    struct Case {
        const char* type;
        const char* surname1;
        const char* given1;
        const char* initial1;
        const char* surname2;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"1", "Tremblay", "Marie", "L", "Roy", "Tremblay, Marie L", ""},
        {"1", "Tremblay", "", "", "", "Tremblay,", ""},
        {"1", "", "Marie", "", "", ", Marie", ""},
        {"1", "", "", "", "", "", ""},
        {"1", "", "", "L", "", ",  L", ""},
        {"2", "Tremblay", "Marie", "", "Roy", "Tremblay, Marie", "Roy,"},
        {"2", "", "", "", "", "", ""},
        // Other types keep the lines typed.
        {"3", "Tremblay", "Marie", "", "", "Typed one", "Typed two"},
        {"5", "", "", "", "", "Typed one", "Typed two"},
        // Cut to the 45 characters of the line.
        {"1", "Abcdefghijklmnopqrstuvwxyzabcd", "Abcdefghijklmnopqrst", "Z", "",
         "Abcdefghijklmnopqrstuvwxyzabcd, Abcdefghijklm", ""},
    };
    for (const auto& c : cases) {
        Recipient r;
        r.RCPTTYPE = QString::fromLatin1(c.type);
        r.SURNAME_1 = QString::fromLatin1(c.surname1);
        r.GIVEN_1 = QString::fromLatin1(c.given1);
        r.INITIAL_1 = QString::fromLatin1(c.initial1);
        r.SURNAME_2 = QString::fromLatin1(c.surname2);
        // Filled in beforehand so that both outcomes show: types 1 and 2 must overwrite these
        // lines, the others must leave them.
        r.NAME_01 = QStringLiteral("Typed one");
        r.NAME_02 = QStringLiteral("Typed two");
        buildNameLines(r);
        EXPECT_EQ(r.NAME_01, QString::fromLatin1(c.line1)) << c.type << " " << c.surname1;
        EXPECT_EQ(r.NAME_02, QString::fromLatin1(c.line2)) << c.type << " " << c.surname1;
    }
}

// Each save moves the counters in its own transaction, by what the stored record counted for
// before and after it.
TEST_F(Recipients, CountersFollowEveryInsertChangeAndDeleteOfTheForm)
{
    // Ids in the order of insertion. Later cases refer to recipients by their place here, so
    // adding an insert in the middle of the table shifts those numbers.
    std::vector<std::int32_t> ids;
    // Builds an edit from an amount and a flag. The inner lambda copies both, since it is run long
    // after this call has returned.
    const auto interest = [](const char* amount, bool quebec) {
        return [=](UpdateRecipient& f) {
            type(f, "EMP_SURNAME_1", "Roy");
            type(f, "EMP_CDNINTEREST", amount);
            child<QCheckBox>(f, "EMP_PRINT_R3")->setChecked(quebec);
        };
    };
    struct Case {
        const char* what;
        Request request;
        int recipient; // index into ids; -1 for an insert
        std::function<void(UpdateRecipient&)> edit;
        PayerCounts after;
    };
    // The cases build on each other against the same payer, so each result starts from the one
    // before. The figures are recipients on file, T5 slips and R3 slips. The Quebec flag counts
    // only together with a federal slip: the third insert has the flag but no amount and leaves
    // the last two figures at 2 and 1. Setting the second recipient's interest to zero therefore
    // takes away both of its slips, and a new amount brings both back.
    const Case cases[] = {
        {"insert, interest only", Request::Insert, -1, interest("10", false), {1, 1, 0}},
        {"insert, interest and the Quebec flag",
         Request::Insert,
         -1,
         interest("10", true),
         {2, 2, 1}},
        {"insert, the Quebec flag without a federal slip",
         Request::Insert,
         -1,
         interest("0", true),
         {3, 2, 1}},
        {"insert, no amounts", Request::Insert, -1, [](UpdateRecipient&) {}, {4, 2, 1}},
        {"change: every slip amount to zero",
         Request::Change,
         1,
         [](UpdateRecipient& f) { type(f, "EMP_CDNINTEREST", "0"); },
         {4, 1, 0}},
        {"change: a slip amount again",
         Request::Change,
         1,
         [](UpdateRecipient& f) { type(f, "EMP_CDNINTEREST", "3"); },
         {4, 2, 1}},
        {"change: the Quebec flag off",
         Request::Change,
         1,
         [](UpdateRecipient& f) { child<QCheckBox>(f, "EMP_PRINT_R3")->setChecked(false); },
         {4, 2, 0}},
        {"change: the Quebec flag on",
         Request::Change,
         0,
         [](UpdateRecipient& f) { child<QCheckBox>(f, "EMP_PRINT_R3")->setChecked(true); },
         {4, 2, 1}},
        {"change: the type",
         Request::Change,
         0,
         [](UpdateRecipient& f) { chooseType(f, '3'); },
         {4, 2, 1}},
        {"change: the flag of a recipient without a slip",
         Request::Change,
         2,
         [](UpdateRecipient& f) { child<QCheckBox>(f, "EMP_PRINT_R3")->setChecked(false); },
         {4, 2, 1}},
        {"delete a recipient with both slips", Request::Delete, 0, {}, {3, 1, 0}},
        {"delete a recipient without a slip", Request::Delete, 2, {}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.clear();
        if (c.request == Request::Delete) {
            // Queued before the form is opened, as OK on a deletion asks at once. The question is
            // recorded as message 11, the only message a deletion may leave behind.
            sink.answerNext(Answer::Yes); // Confirm Delete
            auto f = form(Request::Delete, ids[static_cast<size_t>(c.recipient)]);
            EXPECT_TRUE(f->ok());
        } else {
            const std::int32_t id = save(
                c.request, c.recipient < 0 ? 0 : ids[static_cast<size_t>(c.recipient)],
                c.edit ? c.edit : [](UpdateRecipient&) {});
            EXPECT_NE(id, 0);
            // Only an insert adds an id; a change returns the id that is already in the list.
            if (c.request == Request::Insert)
                ids.push_back(id);
        }
        EXPECT_EQ(counters(payer), c.after);
        EXPECT_EQ(sink.ids(),
                  c.request == Request::Delete ? std::vector<int>{11} : std::vector<int>{});
    }
    // A cancelled form, or a deletion the user did not confirm, moves nothing.
    {
        auto f = form(Request::Change, ids[1]);
        type(*f, "EMP_CDNINTEREST", "0");
        // This question goes through the recorded message boxes and not through the sink, so its
        // answer is queued there.
        boxes.answerNext(Answer::Yes); // "Changes will be lost!"
        EXPECT_TRUE(f->cancel());
    }
    sink.answerNext(Answer::No);
    EXPECT_FALSE(form(Request::Delete, ids[1])->ok());
    // The second and fourth recipients remain. The second still has its interest and no Quebec
    // flag, which gives one T5 slip and no R3 slip.
    EXPECT_EQ(counters(payer), (PayerCounts{2, 1, 0}));
    EXPECT_EQ(recipientsOf(payer), 2);
}

// The recipient and the counters are saved together or not at all. If the counter cannot move, the
// insert is undone as well, and a second payer's counters stay at zero while the first payer's
// change.
TEST_F(Recipients, ASaveThatFailsMovesNoCounterAndASaveMovesOnlyItsPayers)
{
    const auto other = test::addPayer(*dict, "Payer Two");
    const std::int32_t id =
        save(Request::Insert, 0, [](UpdateRecipient& f) { type(f, "EMP_CDNINTEREST", "10"); });
    ASSERT_NE(id, 0);
    EXPECT_EQ(counters(payer), (PayerCounts{1, 1, 0}));
    EXPECT_EQ(counters(other), (PayerCounts{}));
    // The payer's counter cannot move past its field: the recipient is not inserted either.
    ASSERT_TRUE(dict->payer.addToCounter(payer, "NUMBERONFILE", 2147483647 - 1));
    sink.clear();
    EXPECT_EQ(
        save(Request::Insert, 0, [](UpdateRecipient& f) { type(f, "EMP_CDNINTEREST", "10"); }), 0);
    EXPECT_EQ(sink.ids(), std::vector<int>{28});
    EXPECT_EQ(recipientsOf(payer), 1);
    // The slip counter stays at 1 as well, though it had room: a partial update would leave the
    // three counters out of step.
    EXPECT_EQ(counters(payer), (PayerCounts{2147483647, 1, 0}));
}

// Recipients are stored directly with made-up computed amounts, so the totals can match only if
// they add up what is stored and do not compute it again. Each mode must also repair the counters,
// whatever it totals.
TEST_F(Recipients, ShowTotalsRecountsTheCountersAndTotalsEachMode)
{
    // An ASSERT inside a lambda leaves the lambda only, so a failed insert is reported here while
    // the test itself goes on to the totals.
    const auto add = [this](const char* type, const char* a10, const char* a24, int t5, int r3,
                            std::function<void(Recipient&)> more = {}) {
        dict->recipient.primeRecord();
        Recipient& r = dict->recipient.rec();
        r.PAYERAUTOINC = payer;
        r.RCPTTYPE = QString::fromLatin1(type);
        r.DVDACTUAL_10 = m(a10);
        r.DVDACTUAL_24 = m(a24);
        // Twice box 10, a ratio the form does not use. With 100.00 and 50.00 it gives 200.00 in
        // box 11 and 50.00 in box 25, so a recomputed amount would stand out.
        r.DVDTAXABLE_11 = m(a10) + m(a10);
        r.DVDTAXABLE_25 = m(a24);
        r.FEDDVDTAXCR_12 = m("1.00");
        r.FEDDVDTAXCR_26 = m("2.00");
        r.DVDTAXABLEQUE = m("30.00");
        r.QUEDVDTAXCR = m("4.00");
        r.PRINT_T5 = static_cast<std::uint8_t>(t5);
        r.PRINT_R3 = static_cast<std::uint8_t>(r3);
        if (more)
            more(r);
        ASSERT_TRUE(dict->recipient.insert());
    };
    // The four recipients cover the flag combinations that matter: two with both flags, an
    // individual and a corporation, one with the Quebec flag alone and one with the federal flag
    // alone. The counters become {4, 3, 2}, since the Quebec flag alone makes no R3 slip.
    add("1", "100.00", "50.00", 1, 1, [](Recipient& r) { r.CDNINTEREST = m("10.00"); });
    add("3", "100.00", "50.00", 1, 1, [](Recipient& r) { r.CDNOTHERINC = m("1.00"); });
    add("1", "0.00", "0.00", 0, 1, [](Recipient& r) { r.FOREIGNTAX = m("5.00"); });
    add("4", "0.00", "0.00", 1, 0, [](Recipient& r) { r.CDNROYALTY = m("7.00"); });
    // Puts the counters wrong before each recount, so a run that saved nothing would be noticed.
    // Before the second mode, for example, 4 and 2 become 99 and 9.
    const auto drift = [this] {
        ASSERT_TRUE(dict->payer.addToCounter(payer, "NUMBERONFILE", 95));
        ASSERT_TRUE(dict->payer.addToCounter(payer, "NUMBERSLIPSR3", 7));
    };
    // Federal takes three recipients: taxable is 2 × (200.00 + 50.00) = 500.00 and credit 3 ×
    // (1.00 + 2.00) = 9.00. Quebec takes two: taxable is 2 × 30.00, credit 2 × 4.00, and other
    // income 1.00 plus the corporation's 100.00 and 50.00, so 151.00. The foreign tax of 5.00
    // appears in neither, because its recipient has no federal slip.
    struct Case {
        TotalsMode mode;
        const char* notEligible;
        const char* eligible;
        const char* taxable;
        const char* credit;
        const char* interest;
        const char* otherIncome;
        const char* royalties;
        const char* foreignTax;
        std::int64_t slips;
    } cases[] = {
        // Every T5 slip: boxes 11 + 25 and 12 + 26.
        {TotalsMode::Federal, "200.00", "100.00", "500.00", "9.00", "10.00", "1.00", "7.00", "0.00",
         3},
        // Slips with both flags; the corporation's dividends are other income.
        {TotalsMode::Quebec, "100.00", "50.00", "60.00", "8.00", "10.00", "151.00", "0.00", "0.00",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        drift();
        RecountPayer recount(*dict, payer, c.mode, Language::English);
        EXPECT_EQ(recount.run(), RecountPayer::Result::Saved);
        // Refers to totals held inside recount, so it must not be used beyond this pass of the
        // loop.
        const PayerTotals& t = recount.totals();
        EXPECT_EQ(t.counts, (PayerCounts{4, 3, 2}));
        EXPECT_EQ(t.slips(c.mode), c.slips);
        EXPECT_EQ(t.notEligible, m(c.notEligible));
        EXPECT_EQ(t.eligible, m(c.eligible));
        EXPECT_EQ(t.taxable, m(c.taxable));
        EXPECT_EQ(t.credit, m(c.credit));
        EXPECT_EQ(t.interest, m(c.interest));
        EXPECT_EQ(t.otherIncome, m(c.otherIncome));
        EXPECT_EQ(t.royalties, m(c.royalties));
        EXPECT_EQ(t.foreignTax, m(c.foreignTax));
        // The totals object and the stored payer are checked separately: a correct count that was
        // not written would pass the comparison above and fail here.
        EXPECT_EQ(counters(payer), (PayerCounts{4, 3, 2}));
    }
    EXPECT_TRUE(sink.ids().empty());
}

// The recount writes the three counters only, and only while they hold what they held when the
// reading began.
TEST_F(Recipients, ShowTotalsWritesOnlyTheCountersItsReadingCanVouchFor)
{
    // The last two arguments are the T5 and R3 flags, so a full recount of this payer gives {3, 2,
    // 1}. Adding recipients this way leaves the stored counters at zero, which the cancelled case
    // relies on.
    test::addRecipient(*dict, payer, "A", 1, 1);
    test::addRecipient(*dict, payer, "B", 1, 0);
    test::addRecipient(*dict, payer, "C", 0, 0);
    const auto other = test::addPayer(*dict, "Empty");
    // A count of 4 slips on a payer with no recipients: the first case must bring it down to zero,
    // even though there is no record to read.
    ASSERT_TRUE(dict->payer.addToCounter(other, "NUMBERSLIPST5", 4));
    // A second dictionary on the same files plays the other window, with buffers that the recount
    // does not touch.
    auto otherWindow = dictionary();
    struct Case {
        const char* what;
        std::int32_t payer;
        std::function<void()> before;
        std::function<void()> meanwhile; // while the second record is read
        bool cancel;
        RecountPayer::Result result;
        PayerCounts after;
        std::vector<int> messages;
    };
    // The cases for this payer run in order. The cancelled run leaves zeros, the run during the
    // rename saves {3, 2, 1}, and the last starts by adding 10 to reach 13. One more arrives
    // during its reading, so the recount gives up with message 7 and the file keeps 14.
    const Case cases[] = {
        {"a payer without recipients", other, {}, {}, false, RecountPayer::Result::Saved, {}, {}},
        {"cancelled part way", payer, {}, {}, true, RecountPayer::Result::Cancelled, {}, {}},
        {"another window renames the payer",
         payer,
         {},
         [&] {
             // Fetched first, so that the update changes the name on top of the record as stored
             // and leaves its other fields alone.
             otherWindow->payer.rec().AUTOINC = payer;
             ASSERT_TRUE(otherWindow->payer.fetch(Payer::KeyAutoInc));
             otherWindow->payer.rec().SUMNAME = QStringLiteral("Renamed");
             ASSERT_TRUE(otherWindow->payer.update());
         },
         false,
         RecountPayer::Result::Saved,
         {3, 2, 1},
         {}},
        {"another window's save moves a counter",
         payer,
         [&] { ASSERT_TRUE(dict->payer.addToCounter(payer, "NUMBERONFILE", 10)); },
         [&] { ASSERT_TRUE(otherWindow->payer.addToCounter(payer, "NUMBERONFILE", 1)); },
         false,
         RecountPayer::Result::NotSaved,
         {14, 2, 1},
         {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            c.before();
        sink.clear();
        RecountPayer recount(*dict, c.payer, TotalsMode::Federal, Language::English);
        // The callback gets the number of records done, and its return value tells the recount
        // whether to go on. The other window acts after the first record, when the starting
        // counters are already read. Cancelling comes after the second of three, so some records
        // have been counted but nothing may be written.
        const auto result = recount.run([&](std::int64_t done, std::int64_t) {
            if (done == 1 && c.meanwhile)
                c.meanwhile();
            return !(c.cancel && done == 2);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(counters(c.payer), c.after);
        EXPECT_EQ(sink.ids(), c.messages);
    }
    // The rename survived the recounts that followed, so they did not write back a whole payer
    // record read earlier.
    EXPECT_EQ(dict->payer.get(payer)->SUMNAME, QStringLiteral("Renamed"));
}

// Changes are compared field by field with what the form read on opening. A field changed on both
// sides refuses the save with message 7. Fields changed on one side only are merged, so "Mine"
// from the form and "2 Side" from the other window both end up in the file.
TEST_F(Recipients, TheFormSavesAgainstWhatItRead)
{
    const std::int32_t id = save(Request::Insert, 0, [](UpdateRecipient& f) {
        type(f, "EMP_SURNAME_1", "Roy");
        type(f, "EMP_CITY", "Start");
        type(f, "EMP_ADDR_01", "1 Main");
    });
    ASSERT_NE(id, 0);
    struct Case {
        const char* what;
        const char* otherField; // what another window changes while the form is open
        std::vector<int> messages;
        bool saved;
        const char* city; // in the file afterwards
        const char* address;
        PayerCounts after;
    } cases[] = {
        {"the same field: message 7, nothing written",
         "CITY",
         {7},
         false,
         "Other",
         "1 Main",
         {1, 0, 0}},
        {"another field: both kept", "ADDR_01", {}, true, "Mine", "2 Side", {1, 1, 0}},
    };
    auto other = dictionary();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sink.clear();
        // The form has to be open before the other window writes, otherwise it would read the new
        // value and there would be no conflict.
        auto f = form(Request::Change, id);
        other->recipient.rec().AUTOINC = id;
        ASSERT_TRUE(other->recipient.fetch(Recipient::KeyAutoInc));
        if (std::string_view(c.otherField) == "CITY")
            other->recipient.rec().CITY = QStringLiteral("Other");
        else
            other->recipient.rec().ADDR_01 = QStringLiteral("2 Side");
        ASSERT_TRUE(other->recipient.update());

        type(*f, "EMP_CITY", "Mine");
        // A slip amount as well: its counter moves only with the save.
        type(*f, "EMP_CDNINTEREST", "10");
        EXPECT_EQ(f->ok(), c.saved);
        EXPECT_EQ(sink.ids(), c.messages);
        // After a refusal the form has no response yet: it has not completed, and the user can
        // still act on it.
        EXPECT_EQ(f->response(), c.saved ? Response::Completed : Response::None);
        const auto inFile = other->recipient.get(id);
        ASSERT_TRUE(inFile);
        EXPECT_EQ(inFile->CITY, QString::fromLatin1(c.city));
        EXPECT_EQ(inFile->ADDR_01, QString::fromLatin1(c.address));
        EXPECT_EQ(inFile->NAME_01, QStringLiteral("Roy,"));
        EXPECT_EQ(counters(payer), c.after);
        // Back to the start for the next case.
        other->recipient.rec() = *inFile;
        // Reads the record again by its id before editing, because the form's save in this case
        // may have replaced the version this dictionary read earlier.
        other->recipient.fetch(Recipient::KeyAutoInc);
        other->recipient.rec().CITY = QStringLiteral("Start");
        other->recipient.rec().ADDR_01 = QStringLiteral("1 Main");
        ASSERT_TRUE(other->recipient.update());
    }
}

// The payer is checked twice, when the form is prepared and again on saving, since it can be
// deleted in between. Both points give the same message in the language chosen.
TEST_F(Recipients, ARecipientIsNeverSavedWithoutItsPayer)
{
    struct Case {
        Language language;
        const char16_t* title;
        const char16_t* text;
    } cases[] = {
        {Language::English, u"Payer Not on File", u"The payer %1 is not on file."},
        {Language::French, u"Payeur absent du fichier", u"Le payeur %1 n'est pas au fichier."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        G.Language = c.language;
        // The browse's payer is not on file: the form does not open.
        sink.clear();
        UpdateRecipient none(*dict, Request::Insert, 9999, 0);
        EXPECT_FALSE(none.prepare());
        ASSERT_EQ(sink.own().size(), 1u);
        EXPECT_EQ(sink.own()[0].title, QString::fromUtf16(c.title));
        // Only the start of the text is compared, with the payer's number in place of %1. No name
        // follows here, as there is no record to take one from.
        EXPECT_TRUE(sink.own()[0].text.startsWith(QString::fromUtf16(c.text).arg(u"9999")));

        // The payer goes while the forms are open: neither an insert nor a change is saved.
        const auto gone = test::addPayer(*dict, "Gone Ltd.");
        const auto kept = test::addRecipient(*dict, gone, "Kept", 0, 0);
        auto insert = form(Request::Insert, 0, gone);
        // Opened with the fixture's payer as its argument, yet the message below names "Gone
        // Ltd.". For a change, the payer that counts is the one in the recipient's record.
        auto change = form(Request::Change, kept);
        auto other = dictionary();
        other->payer.rec().AUTOINC = gone;
        ASSERT_TRUE(other->payer.fetch(Payer::KeyAutoInc));
        // Takes the payer's recipients along with it, so the recipient of the change form is gone
        // from the file too. The count at the end of the loop would otherwise still find it.
        ASSERT_TRUE(other->payer.relationDelete());
        for (UpdateRecipient* f : {insert.get(), change.get()}) {
            sink.clear();
            type(*f, "EMP_SURNAME_1", "Orphan");
            EXPECT_FALSE(f->ok());
            ASSERT_EQ(sink.own().size(), 1u);
            EXPECT_EQ(sink.own()[0].title, QString::fromUtf16(c.title));
            // The name of the payer is still shown although its record no longer exists, so the
            // form must have kept it from when it opened.
            EXPECT_TRUE(sink.own()[0].text.startsWith(
                QString::fromUtf16(c.text).arg(QStringLiteral("%1 \"Gone Ltd.\"").arg(gone))));
            EXPECT_TRUE(f->isVisible());
        }
        EXPECT_EQ(recipientsOf(gone), 0);
    }
}

// Typed amounts can fit their own boxes while the amounts computed from them do not. The form
// refuses them when the entry is accepted and again on OK, and points at the typed amount to
// correct, because the computed boxes cannot be edited.
TEST_F(Recipients, AComputedAmountTooLargeForItsBoxIsRefused)
{
    // The taxable amounts are 125% of box 10 and 145% of box 24. So 900,000,000 gives
    // 1,125,000,000 for box 11. In the last row 500,000,000 and 300,000,000 give 625,000,000 and
    // 435,000,000, which add up to 1,060,000,000 in box B. Box 11 is the larger part, so box 10
    // gets the focus.
    struct Case {
        const char* actual10;
        const char* actual24;
        bool accept24; // the amount typed last, accepted with Enter: box 24's, else box 10's
        const char* focus;
        const char16_t* box;
    } cases[] = {
        {"900,000,000.00", "0", false, "EMP_DVDACTUAL_10", u"Box 11"},
        {"0", "999,999,999.99", true, "EMP_DVDACTUAL_24", u"Box 25"},
        // Boxes 11 and 25 fit, their sum in box B does not: the larger part is corrected.
        {"500,000,000.00", "300,000,000.00", true, "EMP_DVDACTUAL_10", u"Box B"},
    };
    Payer owner;
    owner.AUTOINC = payer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        sink.clear();
        auto f = form(Request::Insert);
        type(*f, "EMP_SURNAME_1", "Rich");
        // The amount under test is typed last and is the only one accepted with Tab. Its companion
        // is typed without being accepted, so exactly one message is expected.
        if (c.accept24) {
            type(*f, "EMP_DVDACTUAL_10", c.actual10);
            typeAmount(*f, "EMP_DVDACTUAL_24", c.actual24);
        } else {
            type(*f, "EMP_DVDACTUAL_24", c.actual24);
            typeAmount(*f, "EMP_DVDACTUAL_10", c.actual10);
        }
        // Refused as soon as it is accepted.
        ASSERT_EQ(sink.own().size(), 1u);
        EXPECT_TRUE(sink.own()[0].text.startsWith(QString::fromUtf16(c.box)));
        EXPECT_EQ(f->focusWidget(), child<QWidget>(*f, c.focus));
        // And on OK, with nothing written.
        sink.clear();
        // A second refusal is needed because a user could leave the amount as it is after the
        // first message and press OK.
        EXPECT_FALSE(f->ok());
        ASSERT_EQ(sink.own().size(), 1u);
        EXPECT_TRUE(sink.own()[0].text.startsWith(QString::fromUtf16(c.box)));
        ASSERT_EQ(f->invalidFields().size(), 1u);
        EXPECT_EQ(f->invalidFields()[0]->objectName(), QString::fromLatin1(c.focus));
        EXPECT_EQ(recipientsOf(payer), 0);
        EXPECT_EQ(counters(payer), (PayerCounts{}));
        // A corporation gets no computed amounts: the same actual amounts are kept.
        chooseType(*f, '3');
        type(*f, "EMP_NAME_01", "Rich Corp.");
        EXPECT_TRUE(f->ok());
        EXPECT_EQ(recipientsOf(payer), 1);
        const auto saved = dict->recipient.get(f->id());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->DVDACTUAL_10, m(c.actual10));
        EXPECT_EQ(saved->DVDTAXABLEQUE, Money());
        // Removed through the writer, which moves the payer's counters back too. The next case
        // expects no recipients and counters at zero.
        ASSERT_TRUE(RecipientWriter(*dict, owner, Language::English).remove(f->id(), false));
    }
}

// An entry that cannot be read is treated as unknown and not as zero. While it stands, the four
// totals are blank, since a figure without it would look complete.
TEST_F(Recipients, AnAmountItsEntryCannotReadIsNeverCountedInTheTotals)
{
    auto f = form(Request::Insert);
    type(*f, "EMP_SURNAME_1", "Roy");
    // Box 24 at 100 gives a taxable 145.00, so there is a figure on show that must disappear when
    // box 10 becomes unreadable.
    typeAmount(*f, "EMP_DVDACTUAL_24", "100");
    const char* totals[] = {"L_DVDTAXABLEFED", "EMP_DVDTAXABLEQUE", "L_FEDDVDTAXCR",
                            "EMP_QUEDVDTAXCR"};
    EXPECT_EQ(child<QLabel>(*f, totals[0])->text(), QStringLiteral("145.00"));
    // A decimal comma is no amount: the totals show no figure, rather than box 10 as 0.
    type(*f, "EMP_DVDACTUAL_10", "1,25");
    for (const char* total : totals)
        EXPECT_EQ(child<QLabel>(*f, total)->text(), QString()) << total;
    // OK names the entry and puts the focus there; nothing is written.
    sink.clear();
    EXPECT_FALSE(f->ok());
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(sink.shown()[0].id, 18);
    // The message carries the entry's name and its permitted range, so the user learns what would
    // be accepted.
    EXPECT_EQ(sink.shown()[0].args.field, QStringLiteral("EMP:DVDACTUAL_10"));
    EXPECT_EQ(sink.shown()[0].args.message, QStringLiteral("-99999999.99 .. 999999999.99"));
    EXPECT_EQ(f->focusWidget(), child<QWidget>(*f, "EMP_DVDACTUAL_10"));
    EXPECT_EQ(recipientsOf(payer), 0);
    // Corrected, the totals count it.
    type(*f, "EMP_DVDACTUAL_10", "1,250");
    // Here the comma separates thousands and is accepted: 1,250 × 1.25 = 1,562.50, and with the
    // 145.00 of box 24 that makes 1,707.50.
    EXPECT_EQ(child<QLabel>(*f, totals[0])->text(), QStringLiteral("1,707.50"));
    EXPECT_TRUE(f->ok());
}

// A known province decides the country and locks its entry. ZZ belongs to no listed province, so
// it unlocks the country but leaves Canada there, and saving is refused until the user names
// another country.
TEST_F(Recipients, TheProvinceSetsTheCountryInTheForm)
{
    struct Case {
        const char* typed;
        const char* country; // shown
        bool editable;
        const char* code; // saved
    } cases[] = {
        {"ON", "Canada", false, "CAN"},
        {"WA", "United States", false, "USA"},
        {"ZZ", "Canada", true, "FRA"}, // the user then names the country: France
        {"QC", "Canada", false, "CAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto f = form(Request::Insert);
        auto* country = child<QLineEdit>(*f, "L_COUNTRY");
        // A new recipient starts in the default province, so in Canada.
        EXPECT_EQ(country->text(), QStringLiteral("Canada"));
        // Read-only before the province is typed, so the unlocking seen for ZZ is the effect of
        // typing it.
        EXPECT_TRUE(country->isReadOnly());
        type(*f, "L_PROV", c.typed);
        EXPECT_EQ(country->text(), QString::fromLatin1(c.country));
        EXPECT_EQ(country->isReadOnly(), !c.editable);
        if (c.editable) {
            // Left in Canada, ZZ is refused with both entries red.
            sink.clear();
            EXPECT_FALSE(f->ok());
            ASSERT_EQ(sink.own().size(), 1u);
            EXPECT_EQ(sink.own()[0].text, QStringLiteral("Mismatched province and country"));
            ASSERT_EQ(f->invalidFields().size(), 2u);
            // Both entries are marked, but the focus goes to the province, the first of the pair.
            EXPECT_EQ(f->focusWidget(), child<QWidget>(*f, "L_PROV"));
            type(*f, "L_COUNTRY", "France");
        }
        EXPECT_TRUE(f->ok());
        const auto saved = dict->recipient.get(f->id());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->PROV, QString::fromLatin1(c.typed));
        EXPECT_EQ(saved->COUNTRY_CODE, QString::fromLatin1(c.code));
    }
    // The default province of the settings primes a new recipient, with its country.
    G.DEFAULTPROV = QStringLiteral("WA");
    G.DEFAULTPROVPDL = 4059;
    // Opened after the settings are changed, because a new recipient takes its default province
    // while it is being primed.
    auto f = form(Request::Insert);
    EXPECT_EQ(child<QLineEdit>(*f, "L_PROV")->text(), QStringLiteral("WA"));
    EXPECT_EQ(child<QLineEdit>(*f, "L_COUNTRY")->text(), QStringLiteral("United States"));
}

// One form goes through the types one after another, so each row also tests the change from the
// type before. What a type hides or zeroes must come back when another type uses it again.
TEST_F(Recipients, TheTypeShapesTheFormAndBuildsTheNameLines)
{
    auto f = form(Request::Insert);
    auto* name1 = child<QLineEdit>(*f, "EMP_NAME_01");
    auto* sin = child<PictureEntry>(*f, "EMP_SIN_1");
    type(*f, "EMP_SURNAME_1", "Tremblay");
    type(*f, "EMP_GIVEN_1", "Marie");
    EXPECT_EQ(name1->text(), QStringLiteral("Tremblay, Marie"));
    // An individual's line is built from the person fields, so it cannot be typed over; it opens
    // up for types without persons.
    EXPECT_FALSE(name1->isEnabled());
    typeAmount(*f, "EMP_DVDACTUAL_24", "100");
    EXPECT_EQ(child<QLabel>(*f, "L_DVDTAXABLEFED")->text(), QStringLiteral("145.00"));
    // Back to the tab of the type and the persons.
    child<QTabWidget>(*f, "SHEET")->setCurrentIndex(0);
    // The same nine digits are shown in groups of 3-3-3 as a SIN and of 5 and 4 as a business
    // number; the value itself does not change. The taxable amount falls to 0.00 for type 3 and is
    // back at 145.00 for type 4, so the typed box 24 was kept.
    struct Case {
        char type;
        bool person1, person2, quebecId;
        const char* prompt;
        const char* sinShown; // of 123456782
        const char* taxable;
        const char* line1;
    } cases[] = {
        {'2', true, true, false, "SIN", "123-456-782", "145.00", "Tremblay, Marie"},
        {'3', false, false, true, "Business number", "12345 6782", "0.00", "Tremblay, Marie"},
        {'4', false, false, true, "Business number", "12345 6782", "145.00", "Tremblay, Marie"},
        {'1', true, false, false, "SIN", "123-456-782", "145.00", "Tremblay, Marie"},
    };
    sin->setValue(123456782);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        chooseType(*f, c.type);
        EXPECT_EQ(child<QWidget>(*f, "EMP_SURNAME_1")->isVisible(), c.person1);
        EXPECT_EQ(child<QWidget>(*f, "EMP_SURNAME_2")->isVisible(), c.person2);
        EXPECT_EQ(child<QWidget>(*f, "EMP_QUEOTHERID")->isVisible(), c.quebecId);
        EXPECT_EQ(name1->isEnabled(), !c.person1);
        EXPECT_EQ(child<QLabel>(*f, "EMP_SIN_1_PROMPT")->text(), QString::fromLatin1(c.prompt));
        EXPECT_EQ(sin->text(), QString::fromLatin1(c.sinShown));
        EXPECT_EQ(child<QLabel>(*f, "L_DVDTAXABLEFED")->text(), QString::fromLatin1(c.taxable));
        // The built line stays when the form moves to a type without persons, where it becomes
        // text the user can edit.
        EXPECT_EQ(name1->text(), QString::fromLatin1(c.line1));
    }
    // Back from a corporation to an individual whose names are blank: the line is blank.
    type(*f, "EMP_SURNAME_1", "");
    type(*f, "EMP_GIVEN_1", "");
    EXPECT_EQ(name1->text(), QString());
    chooseType(*f, '3');
    type(*f, "EMP_NAME_01", "Typed Corp.");
    chooseType(*f, '1');
    // "Typed Corp." does not survive the return to an individual: choosing that type builds the
    // line again, and blank names give a blank line.
    EXPECT_EQ(name1->text(), QString());
}

// Opening a record must not rebuild its name line, as the blank person fields would wipe out an
// imported name. The line is built again once a person field is edited. Pressing OK then clears
// what the type does not use and sets the data type to "1", even when the user has chosen another
// one.
TEST_F(Recipients, OpeningKeepsTheStoredRecordAndCompletionSettlesTheType)
{
    // An individual stored with its name line but no person fields (as an import leaves it),
    // a second person and a Quebec identifier it does not use, and another data type.
    dict->recipient.primeRecord();
    Recipient& r = dict->recipient.rec();
    r.PAYERAUTOINC = payer;
    r.NAME_01 = QStringLiteral("Smith, John");
    r.SURNAME_2 = QStringLiteral("Smith");
    r.QUEOTHERID = QStringLiteral("1234");
    r.DATATYPE = QStringLiteral("2");
    ASSERT_TRUE(dict->recipient.insert());
    // Taken after the insert, from the buffer that now holds the stored record with its id.
    const std::int32_t id = dict->recipient.rec().AUTOINC;
    struct Case {
        const char* what;
        std::function<void(UpdateRecipient&)> edit;
        const char* line1;
    } cases[] = {
        {"another field edited", [](UpdateRecipient& f) { type(f, "EMP_CITY", "Victoria"); },
         "Smith, John"},
        {"the Amended data type chosen",
         [](UpdateRecipient& f) { child<QComboBox>(f, "L_DATATYPE")->setCurrentIndex(1); },
         "Smith, John"},
        {"the surname typed", [](UpdateRecipient& f) { type(f, "EMP_SURNAME_1", "Smyth"); },
         "Smyth,"},
    };
    // A copy of the record as stored. Each case writes it back first, since the save of the case
    // before has cleared fields and may have rebuilt the name line.
    const Recipient stored = *dict->recipient.get(id);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dict->recipient.rec().AUTOINC = id;
        // Fetched before it is overwritten with the copy, so that the update applies to the record
        // as it is now in the file.
        ASSERT_TRUE(dict->recipient.fetch(Recipient::KeyAutoInc));
        dict->recipient.rec() = stored;
        ASSERT_TRUE(dict->recipient.update());
        auto f = form(Request::Change, id);
        EXPECT_EQ(child<QLineEdit>(*f, "EMP_NAME_01")->text(), QStringLiteral("Smith, John"));
        // Stored as "2", yet the list opens on its first entry, so the old data type is not
        // offered to the user again.
        EXPECT_EQ(child<QComboBox>(*f, "L_DATATYPE")->currentIndex(), 0);
        c.edit(*f);
        EXPECT_TRUE(f->ok());
        const auto saved = dict->recipient.get(id);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->NAME_01, QString::fromLatin1(c.line1));
        EXPECT_EQ(saved->DATATYPE, QStringLiteral("1"));
        EXPECT_EQ(saved->SURNAME_2, QString());
        EXPECT_EQ(saved->QUEOTHERID, QString());
    }
}

// The whole road by the keys and buttons of the real frame with the real procedure registry.
class RecipientsFromTheFrame : public Recipients {
protected:
    void SetUp() override
    {
        // The fixture's files and globals must be ready before the frame is opened on them.
        Recipients::SetUp();
        frame = test::openRealFrame(registry, sink);
    }
    // Closes the frame while the sink, the dictionary and the registry still exist; they go when
    // the fixture is destroyed, after this call.
    void TearDown() override { test::closeRealFrame(frame); }
    template <class W> W* window() const { return test::frameWindow<W>(*frame); }
    // Changes the tab with a mouse click on the bar, as a user would, so a tab that is hidden or
    // disabled shows up as a failure.
    static void showTab(UpdateRecipient& f, int tab)
    {
        auto* bar = child<QTabWidget>(f, "SHEET")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        EXPECT_EQ(bar->currentIndex(), tab);
    }
    static void click(QWidget& w, const char* name)
    {
        QTest::mouseClick(child<QWidget>(w, name), Qt::LeftButton);
    }

    // Declared before the frame that is opened with it, so it is destroyed after the frame.
    Launcher registry;
    std::unique_ptr<MainFrame> frame;
};

// Follows two recipients from the menu through the browse, the form, the file, the totals and a
// deletion, using keys and clicks. The steps depend on each other: the counters, the highlighted
// row and the totals checked later all come from the two records typed first.
TEST_F(RecipientsFromTheFrame, TwoRecipientsTypedInThroughTheBrowse)
{
    // The browse opens for the payer selected in the frame, so this has to come before the menu
    // item is triggered.
    selectPayer(payer, QStringLiteral("Payer One"));
    frame->item("BROWSERECIPIENTS")->trigger();
    BrowseRecipients* browse = window<BrowseRecipients>();
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->payer(), payer);

    struct Typed {
        char type;
        const char* surname; // an individual's, or nullptr
        const char* given;
        const char* name; // a corporation's name line, or nullptr
        const char* sin;
        const char* actual10;
        const char* actual24;
        const char* interest;
        bool quebec;
    } typed[] = {
        {'1', "Tremblay", "Marie", nullptr, "123 456 782", "1,000.00", "1000", "", true},
        {'3', nullptr, nullptr, "Acme Holdings Ltd.", "", "500", "", "25.00", false},
    };
    for (const Typed& t : typed) {
        click(*browse, "INSERT");
        // A QPointer turns null when the form is deleted, which is how the test sees below that OK
        // really closed and destroyed it.
        QPointer<UpdateRecipient> f = window<UpdateRecipient>();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Adding a Recipient"));
        // The space bar selects the focused kind of button as a keyboard user would. The type
        // comes first because it decides which entries are there to type into.
        QTest::keyClick(child<QWidget>(*f, (std::string("EMP_RCPTTYPE_") + t.type).c_str()),
                        Qt::Key_Space);
        if (t.surname) {
            type(*f, "EMP_SURNAME_1", t.surname);
            type(*f, "EMP_GIVEN_1", t.given);
        }
        type(*f, "EMP_SIN_1", t.sin);
        if (t.name) {
            // A corporation's name line is on the second tab; for an individual that entry is
            // built from the persons and is left alone.
            showTab(*f, 1);
            type(*f, "EMP_NAME_01", t.name);
        }
        showTab(*f, 2);
        typeAmount(*f, "EMP_DVDACTUAL_10", t.actual10);
        typeAmount(*f, "EMP_DVDACTUAL_24", t.actual24);
        showTab(*f, 3);
        type(*f, "EMP_CDNINTEREST", t.interest);
        showTab(*f, 4);
        if (t.quebec)
            QTest::keyClick(child<QWidget>(*f, "EMP_PRINT_R3"), Qt::Key_Space);
        click(*f, "OK");
        // Deferred deletions wait for the event loop, which is not running here, so they are
        // carried out by hand before the pointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(f) << t.type;
        // The browse is disabled while its form is open and has to come back for the next Insert
        // click.
        EXPECT_TRUE(browse->isEnabled());
    }
    // Checked before the deletion below, which does ask a question: typing in two valid recipients
    // must raise no message of any kind.
    EXPECT_TRUE(sink.shown().empty());
    EXPECT_TRUE(sink.own().empty()) << sink.ownTitles().join(u',').toStdString();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.titles().join(u',').toStdString();

    // Both in the list by name, the corporation first.
    ASSERT_EQ(browse->pager().rows().size(), 2u);
    const Recipient corp = dict->recipient.record(browse->pager().rows()[0]);
    const Recipient marie = dict->recipient.record(browse->pager().rows()[1]);
    EXPECT_EQ(corp.NAME_01, QStringLiteral("Acme Holdings Ltd."));
    EXPECT_EQ(corp.RCPTTYPE, QStringLiteral("3"));
    EXPECT_EQ(corp.DVDACTUAL_10, m("500.00"));
    // The corporation's box 10 is kept as typed, but no taxable amount is computed from it.
    EXPECT_EQ(corp.DVDTAXABLE_11, Money());
    EXPECT_EQ(corp.CDNINTEREST, m("25.00"));
    EXPECT_EQ(corp.PRINT_T5, 1);
    EXPECT_EQ(corp.PRINT_R3, 0);
    EXPECT_EQ(marie.NAME_01, QStringLiteral("Tremblay, Marie"));
    EXPECT_EQ(marie.SIN_1, 123456782);
    EXPECT_EQ(marie.PAYERAUTOINC, payer);
    EXPECT_EQ(marie.COUNTRY_CODE, QStringLiteral("CAN"));
    // The worked example of the 2009 rates.
    EXPECT_EQ(marie.DVDTAXABLE_11, m("1250.00"));
    EXPECT_EQ(marie.FEDDVDTAXCR_12, m("166.67"));
    EXPECT_EQ(marie.DVDTAXABLE_25, m("1450.00"));
    EXPECT_EQ(marie.FEDDVDTAXCR_26, m("275.00"));
    // Boxes 11 and 25 together: 1,250.00 + 1,450.00.
    EXPECT_EQ(marie.DVDTAXABLEQUE, m("2700.00"));
    EXPECT_EQ(marie.QUEDVDTAXCR, m("272.55"));
    EXPECT_EQ(marie.PRINT_T5, 1);
    EXPECT_EQ(marie.PRINT_R3, 1);
    EXPECT_EQ(counters(payer), (PayerCounts{2, 2, 1}));

    // The panel shows the highlighted recipient; the totals recount the payer.
    QTest::keyClick(browse->list(), Qt::Key_Down);
    EXPECT_EQ(child<QLabel>(*browse, "L_IDENT_1")->text(), QStringLiteral("Tremblay, Marie"));
    // The two federal credits together: 166.67 + 275.00.
    EXPECT_EQ(child<QLabel>(*browse, "L_FEDDVDTAXCR")->text(), QStringLiteral("441.67"));
    // Puts the stored count at 42. The totals window must show 2 and write it back, which proves
    // that it counted the records.
    ASSERT_TRUE(dict->payer.addToCounter(payer, "NUMBERONFILE", 40));
    click(*browse, "TOTALS_T5");
    ShowTotals* totals = window<ShowTotals>();
    ASSERT_NE(totals, nullptr);
    // With two recipients the recount may already be over when the window is found, so waiting
    // makes sense only while it is still running.
    if (totals->runner().isRunning()) {
        ASSERT_TRUE(test::waitForPart(totals->runner()));
    }
    auto* shown = child<QLabel>(*totals, "PROGRESS_RESULTS");
    // The window grew to show every column of the totals.
    EXPECT_GE(shown->width(), shown->sizeHint().width());
    // The lines are padded with blanks to form columns; simplified() reduces each run to one
    // blank, so the comparison does not depend on the column widths.
    QStringList results = shown->text().split(u'\n');
    for (QString& line : results)
        line = line.simplified();
    EXPECT_EQ(results.first(), QStringLiteral("On file 2"));
    EXPECT_EQ(results.last(), QStringLiteral("T5 slips 2"));
    // Box 10 of both recipients, 1,000.00 + 500.00: the federal totals count the corporation's
    // dividends as dividends.
    EXPECT_TRUE(results.contains(QStringLiteral("Not eligible 1,500.00")))
        << results.join(u'\n').toStdString();
    EXPECT_EQ(counters(payer), (PayerCounts{2, 2, 1}));
    EXPECT_FALSE(browse->isEnabled());
    click(*totals, "PROGRESS_CLOSE");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(browse->isEnabled());

    // Delete with the browse's key, confirmed.
    sink.answerNext(Answer::Yes);
    QTest::keyClick(browse->list(), Qt::Key_Delete);
    // Marie was the one with the Quebec slip, so all three counters drop by one and the
    // corporation's T5 slip remains.
    EXPECT_EQ(counters(payer), (PayerCounts{1, 1, 0}));
    EXPECT_EQ(browse->pager().rows().size(), 1u);
}

} // namespace
} // namespace qb
