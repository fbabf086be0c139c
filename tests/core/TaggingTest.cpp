// The tagging windows, driven as the operator would.
#include "app/ProcedureRegistry.h"
#include "core/data/AddressLines.h"
#include "core/tagging/TagPayers.h"
#include "core/tagging/TagRecipients.h"

#include "core/data/JobCode.h"
#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Every test gets its own temporary directory, with operator 1 current and the payer file open.
// Members are destroyed in reverse order of declaration, so the dictionary goes before the sink
// and the directory it was built on.
class Tagging : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first: the operator number and the dictionary below rely on the globals
        // it leaves behind.
        test::resetGlobals(work);
        G.User = 1;
        d = std::make_unique<DataDictionary>(FileNames::of(work.path(), work.path(), QString()),
                                             sink);
        // A fatal failure here keeps the test body from running, so no test inserts payers into a
        // file that did not open.
        ASSERT_TRUE(d->payer.open());
    }
    // Returns the new payer's id, which the tests use both as G.SelectedPayer and as the rowid in
    // the list. The defaults, year 2009 and method 1, give a payer that the JobRevCanXml list
    // accepts.
    std::int32_t payer(const char* name, const char* year = "2009", const char* queMethod = "1")
    {
        return test::addPayer(*d, name, year, queMethod);
    }
    // The last two numbers say whether the recipient has a slip of each kind. With t5 at 0 the
    // recipient stays out of the T5 list and out of the T5 print list.
    std::int32_t recipient(std::int32_t p, const char* name, int t5, int r3)
    {
        return test::addRecipient(*d, p, name, t5, r3);
    }
    // Gives null when create refuses to open. Deletion on close is switched off so that a test can
    // still read count() or the tags after continueJob() or cancelJob(); the test therefore
    // deletes the window itself.
    QPointer<TagPayers> payers(int job, bool preTag = true)
    {
        TagPayers* w = TagPayers::create(job, preTag, G.fileNames(), sink);
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->open();
        }
        return w;
    }
    // Takes no payer, because the window works on G.SelectedPayer. As with payers(), the test has
    // to delete the result.
    QPointer<TagRecipients> recipients(int job)
    {
        TagRecipients* w = TagRecipients::create(job, sink);
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->open();
        }
        return w;
    }
    // Walks the pager rather than the visible table, so the ids come in list order whatever is
    // scrolled into view. Returning true from the callback asks for the next row.
    static std::vector<std::int64_t> listed(BrowseWindow& b)
    {
        std::vector<std::int64_t> ids;
        b.pager().forEach([&ids](const Row& r) {
            ids.push_back(r.rowid);
            return true;
        });
        return ids;
    }
    QTemporaryDir work;
    test::RecordingSink sink;
    // Takes the messages in place of a dialog, in the order they were raised, and gives the
    // replies queued with answerNext().
    test::MessageRecorder boxes;
    std::unique_ptr<DataDictionary> d;
};

TEST_F(Tagging, WithoutAnOperatorOrPayerNoWindowOpens)
{
    G.User = 0;
    EXPECT_EQ(payers(JobT5Slips), nullptr);
    EXPECT_EQ(recipients(JobT5Slips), nullptr);
    G.User = 1;
    G.SelectedPayer = 0;
    EXPECT_EQ(recipients(JobT5Slips), nullptr);
    // One message per refused create, in call order: two while the operator is 0, then one for
    // payer 0 once an operator is set.
    EXPECT_EQ(boxes.titles(),
              (QStringList{"Operator Required", "Operator Required", "Payer Required"}));
    EXPECT_TRUE(boxes.shown()[2].text.startsWith(
        QStringLiteral("Before you can proceed,|you must select the payer.")));
    EXPECT_EQ(boxes.shown()[2].icon, MessageIcon::Exclamation);
}

TEST_F(Tagging, OneRunPerOperatorAndJobAtATime)
{
    QPointer<TagPayers> first = payers(JobT5Slips);
    ASSERT_TRUE(first);
    // The second window for the same job is refused while the first exists, but the one for
    // JobRL3Slips below opens, so the block is per job and not per operator alone.
    EXPECT_EQ(payers(JobT5Slips), nullptr);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Selection already open")});
    QPointer<TagPayers> other = payers(JobRL3Slips);
    EXPECT_TRUE(other);
    // The helper turned off deletion on close, so cancelling leaves the object alive and the
    // delete has to follow before the job is opened again.
    first->cancelJob();
    delete first.data();
    QPointer<TagPayers> again = payers(JobT5Slips);
    EXPECT_TRUE(again);
    delete again.data();
    delete other.data();
}

TEST_F(Tagging, PreTaggingRespectsTheJobsList)
{
    struct Case {
        int job;
        const char* year;
        const char* method;
        // Expected for both checks below: a payer that the job's list leaves out must be neither
        // tagged nor listed. For example, 2008 fails for JobRevCanXml but passes for JobT5Slips.
        bool tagged;
    } cases[] = {
        {JobRevCanXml, "2009", "1", true},  {JobRevCanXml, "2008", "1", false},
        {JobRevQueXml, "2009", "3", true},  {JobRevQueXml, "2009", "2", false},
        {JobRevQueXml, "2008", "4", false}, {JobT5Slips, "2008", "1", true},
    };
    // Payers of earlier rounds stay in the file, so the list may hold several rows. That is why
    // the loop searches for the selected id instead of comparing the whole list.
    for (const auto& c : cases) {
        G.SelectedPayer = payer("Selected", c.year, c.method);
        QPointer<TagPayers> w = payers(c.job);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->isTagged(G.SelectedPayer), c.tagged) << c.job << c.year << c.method;
        const auto ids = listed(*w);
        EXPECT_EQ(std::find(ids.begin(), ids.end(), G.SelectedPayer) != ids.end(), c.tagged);
        w->cancelJob();
        delete w.data();
    }
    // A selected payer that was deleted is no longer selected.
    G.SelectedPayer = 99999;
    // No payer has the id 99999. Opening with pre-tagging on looks the selected payer up, finds
    // nothing and sets the selection back to 0.
    QPointer<TagPayers> w = payers(JobT5Slips);
    EXPECT_EQ(G.SelectedPayer, 0);
    delete w.data();
}

// The status bar no longer names a pre-tagged payer that was deleted.
TEST_F(Tagging, ADeletedPreTaggedPayerLeavesPayerAloneInTheStatusBar)
{
    Launcher launcher;
    MainFrame frame(launcher);
    const struct {
        Language language;
        const char* shown;
    } cases[] = {{Language::English, "Payer ="}, {Language::French, "Payeur ="}};
    for (const auto& c : cases) {
        G.Language = c.language;
        G.SelectedPayer = 99999;
        G.SelectedPayerName = QStringLiteral("Gone Ltd.");
        // The text starts in English in both rounds, so the French round passes only if the zone
        // is written anew in the current language and not merely cut after the equals sign.
        frame.setStatusZone2(QStringLiteral("Payer = Gone Ltd."));
        QPointer<TagPayers> w = payers(JobT5Slips);
        EXPECT_EQ(frame.statusZone2(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(G.SelectedPayerName.isEmpty());
        delete w.data();
    }
}

TEST_F(Tagging, PayersComeFromTheSourceTheCallerNamesAndTheirTagsAreStampedFromIt)
{
    payer("Here A");
    payer("Here B");
    QTemporaryDir elsewhere;
    {
        // The second directory given to FileNames::of is the one the payers are read from. The
        // block closes this dictionary before a window opens the same files.
        DataDictionary other(FileNames::of(work.path(), elsewhere.path(), QString()), sink);
        ASSERT_TRUE(other.payer.open());
        test::addPayer(other, "There");
    }
    struct Case {
        const char* source;
        FileNames names;
        std::vector<QString> listed;
    };
    const Case cases[] = {
        {"the data directory", G.fileNames(), {QStringLiteral("Here A"), QStringLiteral("Here B")}},
        {"another directory",
         FileNames::of(work.path(), elsewhere.path(), QString()),
         {QStringLiteral("There")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Calls create directly because payers() is tied to G.fileNames(), while here the source
        // changes with each case.
        QPointer<TagPayers> w = TagPayers::create(JobTransferData, false, c.names, sink);
        ASSERT_TRUE(w);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->open();
        std::vector<QString> names;
        w->pager().forEach([&](const Row& r) {
            names.push_back(w->data().payer.record(r).SUMNAME);
            return true;
        });
        EXPECT_EQ(names, c.listed);
        w->tagAll();
        ASSERT_TRUE(w->continueJob());
        // For this job the count is the number of tagged payers. None of them has recipients, so
        // slips play no part in it.
        EXPECT_EQ(w->count(), static_cast<int>(c.listed.size()));
        std::vector<QString> stamped;
        // The names are read from the tag rows, not from the payer file. The second round expects
        // only "There", so nothing stamped in the first round may turn up among these rows.
        for (const TagFile& t : w->store().rows(JobTransferData))
            stamped.push_back(t.SUMNAME);
        EXPECT_EQ(stamped, c.listed);
        delete w.data();
    }
}

TEST_F(Tagging, ContinueBuildsThePrintListAndNoRecordsSelectedAsks)
{
    const auto p = payer("With slips");
    recipient(p, "B", 1, 0);
    recipient(p, "A", 1, 1);
    recipient(p, "Q", 0, 1);
    const auto empty = payer("No slips");
    recipient(empty, "N", 0, 0);
    // Pre-tags the payer whose only recipient has no T5 slip, so the first Continue has a tag but
    // nothing to print.
    G.SelectedPayer = empty;

    QPointer<TagPayers> w = payers(JobT5Slips);
    ASSERT_TRUE(w);
    int told = -1;
    w->onFinished = [&told](int n) { told = n; };
    // The reply has to be queued before continueJob(), which asks its question during the call. No
    // makes it return false and leaves the window usable for the second attempt.
    boxes.answerNext(Answer::No);
    EXPECT_FALSE(w->continueJob()); // only a payer without T5 slips
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("No Records Selected")});
    EXPECT_EQ(boxes.shown()[0].defaultButton, Answer::No);
    w->tagAll();
    EXPECT_TRUE(w->continueJob());
    // Both payers are tagged now, but only B and A have t5 at 1. Q and N are skipped, which gives
    // 2.
    EXPECT_EQ(w->count(), 2);
    EXPECT_EQ(told, 2);
    delete w.data();

    // Nothing is tagged in this run, and the count of 0 shows that tags of the finished run do not
    // carry over. Answering Yes lets the job go on with an empty print list.
    QPointer<TagPayers> again = payers(JobT5Slips, false);
    boxes.answerNext(Answer::Yes);
    EXPECT_TRUE(again->continueJob());
    EXPECT_EQ(again->count(), 0);
    delete again.data();
}

TEST_F(Tagging, UntagAllClearsTheSetForPayersButOnlyTheListedRowsForRecipients)
{
    const auto p = payer("Listed");
    const auto old = payer("Last year", "2008");
    const auto shown = recipient(p, "Has T5", 1, 0);
    const auto hidden = recipient(p, "No T5", 0, 0);
    G.SelectedPayer = p;

    QPointer<TagPayers> pw = payers(JobRevCanXml, false);
    // Tagging through the store gets round the list, which leaves out the 2008 payer. It is the
    // only way here to have a tag on a row the window does not show.
    pw->store().tagRecord(JobRevCanXml, old, QString()); // not in the list
    pw->tagAll();
    EXPECT_TRUE(pw->isTagged(p));
    pw->untagAll();
    EXPECT_FALSE(pw->isTagged(p));
    EXPECT_FALSE(pw->isTagged(old));
    delete pw.data();

    QPointer<TagRecipients> rw = recipients(JobT5Slips);
    ASSERT_TRUE(rw);
    EXPECT_EQ(listed(*rw), std::vector<std::int64_t>{shown});
    // Again a tag on an unlisted row. For recipients untagAll() goes by the listed rows, so this
    // tag has to survive while the one on the listed recipient goes.
    rw->store().tagRecord(JobT5Slips, hidden, QString());
    rw->tagAll();
    rw->untagAll();
    EXPECT_FALSE(rw->isTagged(shown));
    EXPECT_TRUE(rw->isTagged(hidden));
    delete rw.data();
}

TEST_F(Tagging, FlipAllShowTaggedAndTheTagSearch)
{
    const auto a = payer("A");
    const auto b = payer("B");
    const auto c = payer("C");
    QPointer<TagPayers> w = payers(JobAuditReport, false);
    w->store().tagRecord(JobAuditReport, b, QString());
    // Only B is tagged beforehand, so flipping leaves A and C tagged. The rest of the test builds
    // on that pattern.
    w->flipAll();
    EXPECT_TRUE(w->isTagged(a));
    EXPECT_FALSE(w->isTagged(b));
    EXPECT_TRUE(w->isTagged(c));
    w->toggleShowTagged();
    EXPECT_EQ(listed(*w), (std::vector<std::int64_t>{a, c}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Select for Audit Report Tagged Payers Only"));
    // All three rows are back before the search, so nextTag() has an untagged B to step over on
    // its way from A to C.
    w->toggleShowTagged();
    w->first();
    w->nextTag();
    EXPECT_EQ(w->currentRow()->rowid, c);
    // C is the last tagged row. The search gives its message and leaves the highlight where it
    // was, from where prevTag() can still go back to A.
    w->nextTag();
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("There are no more tagged records!"));
    EXPECT_TRUE(boxes.shown().back().title.isEmpty());
    EXPECT_EQ(w->currentRow()->rowid, c);
    w->prevTag();
    EXPECT_EQ(w->currentRow()->rowid, a);
    delete w.data();
}

TEST_F(Tagging, TheRunKeepsItsOperatorWhenTheCurrentOneChanges)
{
    const auto p = payer("P");
    recipient(p, "R", 1, 0);
    QPointer<TagPayers> w = payers(JobT5Slips, false);
    // The change comes after create, so the tags written below must go under the operator the
    // window was opened with.
    G.User = 2; // another window chose another operator
    w->tagOne();
    EXPECT_TRUE(w->continueJob());
    // Two views of one tag file that differ only in the operator number. A tag seen by the first
    // and not by the second proves whose run wrote it.
    TagStore one(d->tagFile, 1), two(d->tagFile, 2);
    EXPECT_TRUE(one.isTagged(JobT5Slips, p));
    EXPECT_FALSE(two.isTagged(JobT5Slips, p));
    delete w.data();
}

TEST_F(Tagging, AddressLinesOfTheHighlightedPayer)
{
    // Built in memory and never inserted, since the function works on the record it is given.
    Payer p;
    p.SLIPNAME_01 = QStringLiteral("Name");
    p.SLIPADDR_01 = QStringLiteral("1 Main St");
    p.SLIPCITY = QStringLiteral("Victoria");
    p.SLIPPROV = QStringLiteral("BC");
    p.SLIPPCODE = QStringLiteral("V8W 1A1");
    // City, province and postal code share one line with two spaces between them, and empty
    // strings fill the list up to five.
    EXPECT_EQ(payerAddressLines(p, nullptr),
              (QStringList{"Name", "1 Main St", "Victoria  BC  V8W 1A1", "", ""}));
    // With this province the postal code disappears too, although it is still set, and the city
    // stands alone.
    p.SLIPPROV = QStringLiteral("ZZ");
    EXPECT_EQ(payerAddressLines(p, nullptr)[2], QStringLiteral("Victoria"));
}

TEST_F(Tagging, KeyboardTaggingInTheFrameThenContinueWritesThePrintList)
{
    const auto first = payer("Alpha");
    const auto a1 = recipient(first, "Zed", 1, 0);
    // Added after Zed but expected before her, so the print list must be ordered by name:
    // insertion order would give a1, a2.
    const auto a2 = recipient(first, "Amy", 1, 0);
    const auto second = payer("Beta");
    recipient(second, "Bob", 1, 0);
    Launcher launcher;
    MainFrame frame(launcher);
    frame.show();
    QApplication::setActiveWindow(&frame);
    // Keyboard focus works only in an active window, so the test stops here if the frame does not
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // Created without the helper, so deletion on close keeps its normal setting. After Continue
    // the test reads only the local result and the print file, not w.
    TagPayers* w = TagPayers::create(JobT5Slips, false, G.fileNames(), sink);
    ASSERT_NE(w, nullptr);
    int result = -1;
    w->onFinished = [&result](int n) { result = n; };
    frame.addChild(w);
    QApplication::processEvents();
    QTableView* list = w->list();
    list->setFocus();
    // Home puts the highlight on Alpha, so the space bar below tags that payer and not Beta.
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Space); // flips the highlighted payer's tag
    QApplication::processEvents();
    EXPECT_TRUE(w->isTagged(first));
    // Moving the focus onto Continue does nothing; pressing it continues.
    auto* cont = w->findChild<QPushButton*>(QStringLiteral("CONTINUE"));
    cont->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(result, -1);
    QTest::keyClick(cont, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(result, 2);
    // The buffer is cleared and the operator and job filled in before set(), which positions on
    // them in the print sequence. next() then delivers the rows in printing order. Bob is missing
    // because Beta was never tagged.
    d->printOne45.clearRecord();
    d->printOne45.rec().USER = 1;
    d->printOne45.rec().TAGNUMBER = JobT5Slips;
    d->printOne45.set(PrintOne45::KeyPrintSeq, 2);
    std::vector<std::int32_t> ids;
    while (d->printOne45.next())
        ids.push_back(d->printOne45.rec().RCPTAUTOINC);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{a2, a1}));
}

TEST_F(Tagging, EnterOnAFocusedButtonPressesIt)
{
    const auto first = payer("Alpha");
    recipient(first, "Amy", 1, 0);
    recipient(first, "Zed", 1, 0);
    struct Case {
        const char* name;
        bool preTagged;
        // Pressed one after the other in the same window, so "Tag then Continue" carries its tag
        // into the print list and ends with 2, one for each recipient.
        std::vector<const char*> buttons; // each focused, then Enter
        Qt::Key enter;
        bool tagged;
        int result; // -1: the window stays open
    } cases[] = {
        {"Tag", false, {"TAG"}, Qt::Key_Return, true, -1},
        {"Flip", true, {"FLIP"}, Qt::Key_Enter, false, -1},
        {"Untag", true, {"UNTAG"}, Qt::Key_Return, false, -1},
        {"Tag All", false, {"TAGALL"}, Qt::Key_Enter, true, -1},
        {"Tag then Continue", false, {"TAG", "CONTINUE"}, Qt::Key_Return, true, 2},
        {"Cancel", false, {"CANCEL"}, Qt::Key_Enter, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launcher launcher;
        fillProcedureRegistry(launcher, sink);
        MainFrame frame(launcher);
        frame.show();
        QApplication::setActiveWindow(&frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QPointer<TagPayers> w = TagPayers::create(JobT5Slips, false, G.fileNames(), sink);
        ASSERT_TRUE(w);
        int result = -1;
        w->onFinished = [&result](int n) { result = n; };
        frame.addChild(w);
        QApplication::processEvents();
        // The tag is set by hand because create was told not to pre-tag. Flip and Untag need it,
        // or their result would be the same as doing nothing.
        if (c.preTagged)
            w->tagOne();
        for (const char* name : c.buttons) {
            auto* button = w->findChild<QPushButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, c.enter);
            QApplication::processEvents();
        }
        // Reads the tag file through a new store, since Continue and Cancel close the window.
        // Cancel expects no tag although the case before it left Alpha tagged, so an earlier run's
        // tag must not survive into this one.
        EXPECT_EQ(TagStore(d->tagFile, 1).isTagged(JobT5Slips, first), c.tagged);
        EXPECT_EQ(result, c.result);
        // A result of 0 or more means onFinished was called, and exactly then the frame must have
        // no child window left.
        EXPECT_EQ(frame.mdiArea()->subWindowList().isEmpty(), c.result >= 0);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Tagging, ThePopupMenuOfTheListInItsOrderPressesTheButtonOfEachItem)
{
    const auto p = payer("P");
    recipient(p, "R", 1, 0);
    G.SelectedPayer = p;
    // Runs parallel to the list below: an item and the button it must press stand at the same
    // position, with a dash for each separator.
    const QStringList order{"TagOne",   "UntagOne", "FlipOne", "-",       "TagAll",
                            "UntagAll", "FlipAll",  "-",       "PrevTag", "NextTag"};
    const QStringList buttons{"TAG",      "UNTAG",   "FLIP", "-",       "TAGALL",
                              "UNTAGALL", "FLIPALL", "-",    "PREVTAG", "NEXTTAG"};
    for (const bool ofRecipients : {false, true}) {
        SCOPED_TRACE(ofRecipients ? "recipients" : "payers");
        QPointer<TagWindow> w;
        if (ofRecipients)
            w = recipients(JobT5Slips).data();
        else
            w = payers(JobT5Slips, false).data();
        ASSERT_TRUE(w);
        QString pressed;
        // The window is the context of each connection, so the connections end with it and cannot
        // write to pressed afterwards.
        for (auto* b : w->findChildren<QPushButton*>())
            QObject::connect(b, &QPushButton::clicked, w,
                             [&pressed, b] { pressed = b->objectName(); });
        auto* menu = w->findChild<QMenu*>(QStringLiteral("TAGPOPUP"));
        ASSERT_NE(menu, nullptr);
        QStringList items, pressedBy;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) {
                items << QStringLiteral("-");
                pressedBy << QStringLiteral("-");
                continue;
            }
            items << a->objectName();
            // Cleared before each trigger, so an item that presses nothing leaves an empty entry
            // instead of repeating the previous button's name.
            pressed.clear();
            // The buttons do their real work here. A tag search that runs out of rows leaves its
            // message with the recorder instead of halting the test in a dialog.
            a->trigger();
            pressedBy << pressed;
        }
        // Joined into one plain string so that a failure prints both orders in readable form.
        EXPECT_EQ(items.join(u' ').toStdString(), order.join(u' ').toStdString());
        EXPECT_EQ(pressedBy.join(u' ').toStdString(), buttons.join(u' ').toStdString());
        delete w.data();
    }
}

} // namespace
} // namespace qb
