/*
 * Checks the operators' browse and form against a USERS file in a temporary folder. The tests add
 * records through a dictionary of their own, drive the windows by their methods or by typed keys,
 * then look at G.User, at the recorded messages or at the file. G.User is the current operator,
 * and 0 means none. The recorders sink and boxes supply the answers to questions, so an answer is
 * queued before the call that asks.
 */
#include "records/operators/BrowseOperators.h"
#include "records/operators/UpdateOperator.h"

#include "core/settings/Globals.h"
#include "support/DataFixture.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

class Operators : public ::testing::Test {
protected:
    void SetUp() override { test::resetGlobals(work); }
    // Every call gives a new dictionary on the same files, which lets a test play two windows at
    // once or read the file afresh.
    std::unique_ptr<DataDictionary> dictionary()
    {
        return std::make_unique<DataDictionary>(FileNames::of(work.path(), work.path(), QString()),
                                                sink);
    }
    // Returns the new record's id. The record is primed first, so fields not set here keep their
    // initial values.
    std::int32_t add(const char* name, const char* given = "", const char* surname = "")
    {
        auto d = dictionary();
        d->users.open();
        d->users.primeRecord();
        d->users.rec().USERNAME = QString::fromLatin1(name);
        d->users.rec().CONTACTGIVENNAME = QString::fromLatin1(given);
        d->users.rec().CONTACTSURNAME = QString::fromLatin1(surname);
        EXPECT_TRUE(d->users.insert());
        return d->users.rec().AUTOINC;
    }
    // The browse is created with new and returned as a QPointer, so a caller can delete it itself
    // or see it turn null when it goes away after closing.
    QPointer<BrowseOperators> browse(Request r = Request::None)
    {
        auto* b = new BrowseOperators(dictionary(), r);
        b->open();
        return b;
    }
    QTemporaryDir work;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
};

TEST_F(Operators, ClosingTheBrowseSettlesTheCurrentOperator)
{
    // Closing the browse makes a sole remaining operator current without a Select, but does not
    // choose between several. With three operators, deleting the selected Alice leaves Bob and
    // Carol and G.User at 0; with two, deleting Alice leaves Bob, who becomes current.
    struct Case {
        const char* name;
        int operators;
        bool selectFirst;
        bool deleteSelected;
        bool current; // a current operator afterwards
    } cases[] = {
        {"one operator is current without Select", 1, false, false, true},
        {"two and none selected: none", 2, false, false, false},
        {"two, one selected", 2, true, false, true},
        {"the current one deleted: none", 3, true, true, false},
        {"one left after a delete is current", 2, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file outlives a case, so it goes before the next one adds its operators; otherwise
        // the counts would add up.
        QFile::remove(work.filePath(QStringLiteral("USERS")));
        G.User = 0;
        for (int i = 0; i < c.operators; ++i)
            add(i == 0 ? "Alice" : i == 1 ? "Bob" : "Carol");
        QPointer<BrowseOperators> b = browse();
        if (c.selectFirst)
            b->selectCurrent();
        if (c.deleteSelected) {
            boxes.answerNext(Answer::Yes); // Confirm Delete
            b->deleteRecord();
        }
        b->closeBrowse();
        delete b.data();
        EXPECT_EQ(G.User != 0, c.current);
    }
}

TEST_F(Operators, SelectMakesTheOperatorCurrentAndEndsASelectRequest)
{
    add("Alice");
    const auto bob = add("Bob");
    QPointer<BrowseOperators> b = browse(Request::Select);
    // Moves from Alice to Bob, so a Select that took the first row would fail.
    b->down();
    b->selectCurrent();
    EXPECT_EQ(G.User, bob);
    EXPECT_EQ(b->response(), Response::Completed);
    delete b.data();
}

TEST_F(Operators, ClosingTheBrowseClosesItsFormFirst)
{
    QPointer<BrowseOperators> b = browse();
    b->insertRecord();
    QPointer<UpdateOperator> form = b->findChild<UpdateOperator*>();
    ASSERT_TRUE(form);
    form->findChild<QLineEdit*>(QStringLiteral("USR_USERNAME"))->setText(QStringLiteral("Typed"));
    boxes.answerNext(Answer::No); // "Changes will be lost!": keep them
    // The browse can close only if its form does: the refusal keeps both open, and the second
    // attempt closes form and browse in one call.
    EXPECT_FALSE(b->close());
    EXPECT_TRUE(form && form->isVisible());
    boxes.answerNext(Answer::Yes);
    EXPECT_TRUE(b->close());
    // Deletion after closing is only posted; it has to be run here before the QPointer can turn
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(b);
}

TEST_F(Operators, SummaryContactIsGivenNameBlankSurname)
{
    struct Case {
        const char* given;
        const char* surname;
        // The blank between the names stays when the given name is empty, hence the leading space.
        const char* shown;
    } cases[] = {{"Jean", "Tremblay", "Jean Tremblay"}, {"", "Tremblay", " Tremblay"}};
    for (const auto& c : cases) {
        QFile::remove(work.filePath(QStringLiteral("USERS")));
        add("Op", c.given, c.surname);
        QPointer<BrowseOperators> b = browse();
        EXPECT_EQ(b->summaryContact(), QString::fromLatin1(c.shown));
        delete b.data();
    }
}

TEST_F(Operators, TheFormInsertsChangesAndRefusesBadInput)
{
    auto d = dictionary();
    ASSERT_TRUE(d->users.open());
    {
        UpdateOperator f(*d, Request::Insert, 0);
        // f lives on the stack, so closing must not delete it, and its response can still be read
        // after ok().
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.open();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Adding An Operator"));
        EXPECT_FALSE(f.ok()); // a blank name is refused
        ASSERT_EQ(f.invalidFields().size(), 1u);
        EXPECT_EQ(f.invalidFields()[0]->objectName(), QStringLiteral("USR_USERNAME"));
        f.findChild<QLineEdit*>(QStringLiteral("USR_USERNAME"))->setText(QStringLiteral("Émile"));
        f.findChild<QLineEdit*>(QStringLiteral("USR_CONTACTPHONE"))
            ->setText(QStringLiteral("6045551234"));
        EXPECT_TRUE(f.ok());
        const auto saved = d->users.get(f.id());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->USERNAME, QString::fromUtf16(u"Émile"));
        // The ten typed digits are stored as one number; it exceeds 32 bits, so the field needs
        // 64.
        EXPECT_EQ(saved->CONTACTPHONE, 6045551234);
    }
    {
        // The same name in another case is a duplicate: message 15, the form stays open.
        UpdateOperator f(*d, Request::Insert, 0);
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.open();
        f.findChild<QLineEdit*>(QStringLiteral("USR_USERNAME"))
            ->setText(QString::fromUtf16(u"ÉMILE"));
        EXPECT_FALSE(f.ok());
        EXPECT_EQ(sink.ids(), std::vector<int>{15});
        EXPECT_EQ(f.response(), Response::None);
    }
    struct Phone {
        const char* text;
        // A number is formed only from all ten digits: (604) 555-12 has eight and gives 0, like
        // the empty text.
        std::int64_t value;
    } phones[] = {{"(604) 555-1234", 6045551234}, {"", 0}, {"(604) 555-12", 0}};
    for (const auto& p : phones)
        EXPECT_EQ(UpdateOperator::phoneFromText(QString::fromLatin1(p.text)), p.value);
    EXPECT_EQ(UpdateOperator::phoneText(6045551234), QStringLiteral("(604) 555-1234"));
}

// A form saves against the record it read when it opened: another window's change of a field the
// form changed too is message 7 and stays; a change of another field is kept, silently.
TEST_F(Operators, TheFormSavesAgainstWhatItRead)
{
    struct Case {
        const char* name;
        const char* otherField; // what another window changes while the form is open
        std::vector<int> messages;
        bool saved;
        const char* surname; // in the file afterwards
        const char* title;
    } cases[] = {
        {"the same field: message 7", "CONTACTSURNAME", {7}, false, "Other", "Clerk"},
        {"another field: both kept", "CERTIFYTITLE", {}, true, "Mine", "Boss"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(work.filePath(QStringLiteral("USERS")));
        const auto x = add("Xavier", "Xa", "Start");
        {
            // CERTIFYTITLE is not among the fields add sets, so a second update writes it before
            // any form reads the record.
            auto d = dictionary();
            d->users.open();
            d->users.rec().AUTOINC = x;
            d->users.fetch(Users::KeyAutoInc);
            d->users.rec().CERTIFYTITLE = QStringLiteral("Clerk");
            ASSERT_TRUE(d->users.update());
        }
        sink.clear();
        // mine must live as long as the form that uses it; other, further down, is a second
        // dictionary on the same file and plays the other window.
        auto mine = dictionary();
        ASSERT_TRUE(mine->users.open());
        UpdateOperator form(*mine, Request::Change, x);
        form.setAttribute(Qt::WA_DeleteOnClose, false);
        form.open();
        form.show();

        auto other = dictionary();
        other->users.open();
        other->users.rec().AUTOINC = x;
        ASSERT_TRUE(other->users.fetch(Users::KeyAutoInc));
        if (std::string_view(c.otherField) == "CONTACTSURNAME")
            other->users.rec().CONTACTSURNAME = QStringLiteral("Other");
        else
            other->users.rec().CERTIFYTITLE = QStringLiteral("Boss");
        // Written after the form has read the record and before it saves, so the form's copy is
        // out of date at ok().
        ASSERT_TRUE(other->users.update());

        auto* surname = form.findChild<QLineEdit*>(QStringLiteral("USR_CONTACTSURNAME"));
        surname->selectAll();
        // The form edits the surname in both cases. When the other window changed the surname too,
        // ok() refuses and Other stays; when it changed the title, Mine and Boss are both in the
        // file.
        QTest::keyClicks(surname, QStringLiteral("Mine"));
        EXPECT_EQ(form.ok(), c.saved);
        EXPECT_EQ(sink.ids(), c.messages);
        EXPECT_EQ(form.isVisible(), !c.saved);
        EXPECT_EQ(form.response(), c.saved ? Response::Completed : Response::None);
        const auto inFile = other->users.get(x);
        ASSERT_TRUE(inFile);
        EXPECT_EQ(inFile->CONTACTSURNAME, QString::fromLatin1(c.surname));
        EXPECT_EQ(inFile->CERTIFYTITLE, QString::fromLatin1(c.title));
        EXPECT_EQ(inFile->CONTACTGIVENNAME, QStringLiteral("Xa"));
    }
}

TEST_F(Operators, ThePhoneIsAllTenDigitsOrNone)
{
    const auto x = add("Xavier");
    auto d = dictionary();
    ASSERT_TRUE(d->users.open());
    struct Case {
        const char* typed;
        bool saved;
        std::int64_t phone;
        const char* shown; // after the form reopens
    } cases[] = {
        {"604 555 12", false, 0, ""},
        {"604-555-1234", true, 6045551234, "(604) 555-1234"},
        {"", true, 0, ""},
    };
    // The cases share one record, so the last one also shows that an emptied phone replaces the
    // stored 6045551234 with 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        UpdateOperator f(*d, Request::Change, x);
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.open();
        auto* phone = f.findChild<QLineEdit*>(QStringLiteral("USR_CONTACTPHONE"));
        phone->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(f.ok(), c.saved);
        if (!c.saved) {
            ASSERT_EQ(f.invalidFields().size(), 1u);
            EXPECT_EQ(f.invalidFields()[0], phone);
            continue;
        }
        EXPECT_EQ(d->users.get(x)->CONTACTPHONE, c.phone);
        // A second form reads the saved number back, which shows that the typed dashes became a
        // plain number and that the display form is built from it.
        UpdateOperator again(*d, Request::View, x);
        again.setAttribute(Qt::WA_DeleteOnClose, false);
        again.open();
        EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("USR_CONTACTPHONE"))->text(),
                  QString::fromLatin1(c.shown));
    }
}

TEST_F(Operators, AFormAskedToDeleteDeletesAfterTheConfirmation)
{
    // Each round adds a record of its own, so the one that survives the No does not disturb the
    // Yes.
    for (const Answer a : {Answer::No, Answer::Yes}) {
        const auto x = add(a == Answer::Yes ? "Yes" : "No");
        auto d = dictionary();
        ASSERT_TRUE(d->users.open());
        UpdateOperator f(*d, Request::Delete, x);
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        f.open();
        // Clears anything recorded so far, so the ids below hold the confirmation alone.
        sink.clear();
        sink.answerNext(a);
        EXPECT_EQ(f.ok(), a == Answer::Yes);
        EXPECT_EQ(sink.ids(), std::vector<int>{11});
        EXPECT_EQ(d->users.get(x).has_value(), a == Answer::No);
    }
}

} // namespace
} // namespace qb
