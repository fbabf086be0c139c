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

#include <gtest/gtest.h>

namespace qb {
namespace {

class Operators : public ::testing::Test {
protected:
    void SetUp() override { test::resetGlobals(work); }
    std::unique_ptr<DataDictionary> dictionary()
    {
        return std::make_unique<DataDictionary>(FileNames::of(work.path(), work.path(), QString()),
                                                sink);
    }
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
    EXPECT_FALSE(b->close());
    EXPECT_TRUE(form && form->isVisible());
    boxes.answerNext(Answer::Yes);
    EXPECT_TRUE(b->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(b);
}

TEST_F(Operators, SummaryContactIsGivenNameBlankSurname)
{
    struct Case {
        const char* given;
        const char* surname;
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
        std::int64_t value;
    } phones[] = {{"(604) 555-1234", 6045551234}, {"", 0}, {"(604) 555-12", 0}};
    for (const auto& p : phones)
        EXPECT_EQ(UpdateOperator::phoneFromText(QString::fromLatin1(p.text)), p.value);
    EXPECT_EQ(UpdateOperator::phoneText(6045551234), QStringLiteral("(604) 555-1234"));
}

} // namespace
} // namespace qb
