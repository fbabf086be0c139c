// The browse and form framework on a small file of its own.
#include "platform/ui/BrowseWindow.h"
#include "platform/store/FileManager.h"
#include "platform/ui/UpdateForm.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// A row's values follow the order in which layout() declares the fields, so NAME is values[1] and
// column 1; the fixture's helpers and the browse's column depend on that.
struct Item {
    enum Key { KeyId, KeyName };
    std::int32_t ID = 0;
    QString NAME;
    static const Layout<Item>& layout()
    {
        // Built at the first call and kept until the program ends, so the address of info() handed
        // to the catalogue stays valid.
        static const Layout<Item> l = [] {
            Layout<Item> d("Item", QStringLiteral("ITM"));
            d.longInt("ID", &Item::ID).text("NAME", &Item::NAME, 20);
            // ID is numbered automatically, so a caller fills in NAME alone. KeyName ends in ID,
            // which gives records of the same name a fixed order.
            d.key(KeyId, "KeyId", {"ID"}, Primary | Unique | AutoNumber)
                .key(KeyName, "KeyName", {"NAME", "ID"}, Duplicates);
            return d;
        }();
        return l;
    }
};

// A browse without a real form: callForm() notes the request and the row's id, and finishForm()
// plays the end of the form. A test thus decides when the form returns and with what result.
class ItemBrowse : public BrowseWindow {
public:
    ItemBrowse(Dictionary& d, Request r)
        : BrowseWindow(QStringLiteral("ItemBrowse"), QStringLiteral("Overview.htm"), d,
                       QStringLiteral("Items"), r)
    {
        // The tests keep the browse on the stack. With this attribute set, closing it would delete
        // it, and the end of the scope would destroy it a second time.
        setAttribute(Qt::WA_DeleteOnClose, false);
        setColumns({BrowseColumn{1, u"Name", u"Nom", 20}});
        // Tab 0, the order by name, is the one open() starts with.
        setTabs({BrowseTab{u"By &Name", u"Par &nom", Item::KeyName},
                 BrowseTab{u"By &Number", u"Par &numéro", Item::KeyId}});
    }
    bool hasForm() const override { return true; }
    void callForm(Request r, const Row* row) override
    {
        // An id of 0 means that no row was passed, as with an insert.
        calls.emplace_back(r, row ? row->rowid : 0);
    }
    void finishForm(Response r, std::int64_t id) { formFinished(r, id); }
    std::vector<std::pair<Request, std::int64_t>> calls;
};

class Browse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path comes from a callback that captures the fixture, so the catalogue must not be
        // used after the fixture is gone.
        catalogue.addFile(
            FileSpec{QStringLiteral("Items"), &Item::layout().info(),
                     [this](const NameVariables&) { return dir.filePath(QStringLiteral("ITEMS")); },
                     true, false});
        dict = std::make_unique<Dictionary>(catalogue, sink);
        items = std::make_unique<FileManager<Item>>(*dict, QStringLiteral("Items"), Item::layout());
        ASSERT_TRUE(items->open());
        Dictionary::Transaction tx(*dict);
        // The names run from N000 to N099 with the ids 1 to 100. The padding to three digits makes
        // the order by name the same as the order by number.
        for (int i = 0; i < 100; ++i)
            add(QStringLiteral("N%1").arg(i, 3, 10, QChar(u'0')));
        ASSERT_TRUE(tx.commit());
    }
    // Returns the new record's ID, which is also the rowid the browse shows for it. The insert is
    // checked with EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a
    // value.
    std::int64_t add(const QString& name)
    {
        items->primeRecord();
        items->rec().NAME = name;
        EXPECT_TRUE(items->insert());
        return items->rec().ID;
    }
    // A null row gives an empty name, so a comparison fails instead of crashing the test.
    static QString name(const Row* r) { return r ? std::get<QString>(r->values[1]) : QString(); }
    static QString names(ItemBrowse& b)
    {
        QStringList l;
        for (const Row& r : b.pager().rows())
            l << std::get<QString>(r.values[1]);
        return l.join(u',');
    }

    // The order of the members matters, as they are destroyed from last to first: the file manager
    // goes before its dictionary, the dictionary before its catalogue and sink, and the folder
    // with the data file goes last.
    QTemporaryDir dir;
    Catalogue catalogue;
    test::RecordingSink sink;
    std::unique_ptr<Dictionary> dict;
    std::unique_ptr<FileManager<Item>> items;
};

TEST_F(Browse, NavigationReadsPagesByKeyAndStopsAtTheEdges)
{
    ItemBrowse b(*dict, Request::None);
    b.pager().setPageSize(10);
    b.open();
    b.pager().setPageSize(10);
    // Starts the steps on N000, on a page read with the size just set.
    b.first();
    // The steps run on one browse, each from where the one before ended. Page down goes from N000
    // to N010; up then leaves the page at its top, so the page scrolls by one row and starts at
    // N009. At either end of the file a further move changes neither the row nor the page, and the
    // page keeps its ten rows.
    struct Step {
        void (BrowseWindow::*move)();
        const char* current;
        const char* firstOnPage;
    } steps[] = {
        {&BrowseWindow::pageDown, "N010", "N010"}, {&BrowseWindow::up, "N009", "N009"},
        {&BrowseWindow::last, "N099", "N090"},     {&BrowseWindow::down, "N099", "N090"},
        {&BrowseWindow::pageDown, "N099", "N090"}, {&BrowseWindow::first, "N000", "N000"},
        {&BrowseWindow::up, "N000", "N000"},       {&BrowseWindow::pageUp, "N000", "N000"},
    };
    for (const auto& s : steps) {
        (b.*s.move)();
        EXPECT_EQ(name(b.currentRow()), QString::fromLatin1(s.current));
        ASSERT_FALSE(b.pager().rows().empty());
        EXPECT_EQ(name(&b.pager().rows().front()), QString::fromLatin1(s.firstOnPage));
        EXPECT_EQ(b.pager().rows().size(), 10u);
    }
    // A locator near the end still fills the page.
    b.locate(QStringLiteral("n095"));
    // Five rows are left from N095 on, so the page is filled with rows before it and the row found
    // is not the first shown. The locator is typed in lower case and still finds the name.
    EXPECT_EQ(name(b.currentRow()), QStringLiteral("N095"));
    EXPECT_EQ(b.pager().rows().size(), 10u);
    EXPECT_TRUE(b.pager().atEnd());
}

TEST_F(Browse, KeysOfTheListMoveItOrStartTheForm)
{
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
    constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The same key does different things by mode. Enter starts a change in a plain browse, chooses
    // the row in a select browse and does nothing in a view-only one; Insert works in the first
    // two modes, and no form starts in the view-only one.
    struct Case {
        const char* name;
        Request request;
        Keys keys; // pressed in the list, from its first row
        const char* current;
        // Shows whether the page moved or just the row. A page move keeps the row's place on the
        // page: from N020, at the top, Page Up gives N010 at the top, but from N099, at the
        // bottom, it gives N089 on the page from N080.
        const char* firstOnPage;
        Request form; // the form started on the current row (Insert: on none), None: no form
        Response response;
    } cases[] = {
        {"Down",
         Request::None,
         {{Qt::Key_Down, none}},
         "N001",
         "N000",
         Request::None,
         Response::None},
        {"Up at the top",
         Request::None,
         {{Qt::Key_Up, none}},
         "N000",
         "N000",
         Request::None,
         Response::None},
        {"Page Down",
         Request::None,
         {{Qt::Key_PageDown, none}},
         "N010",
         "N010",
         Request::None,
         Response::None},
        {"Page Down twice, Page Up",
         Request::None,
         {{Qt::Key_PageDown, none}, {Qt::Key_PageDown, none}, {Qt::Key_PageUp, none}},
         "N010",
         "N010",
         Request::None,
         Response::None},
        {"End",
         Request::None,
         {{Qt::Key_End, none}},
         "N099",
         "N090",
         Request::None,
         Response::None},
        {"End, Page Up",
         Request::None,
         {{Qt::Key_End, none}, {Qt::Key_PageUp, none}},
         "N089",
         "N080",
         Request::None,
         Response::None},
        {"End, Down at the bottom",
         Request::None,
         {{Qt::Key_End, none}, {Qt::Key_Down, none}},
         "N099",
         "N090",
         Request::None,
         Response::None},
        {"End, Home",
         Request::None,
         {{Qt::Key_End, none}, {Qt::Key_Home, none}},
         "N000",
         "N000",
         Request::None,
         Response::None},
        {"Ctrl+End",
         Request::None,
         {{Qt::Key_End, ctrl}},
         "N099",
         "N090",
         Request::None,
         Response::None},
        {"End, Ctrl+Home",
         Request::None,
         {{Qt::Key_End, none}, {Qt::Key_Home, ctrl}},
         "N000",
         "N000",
         Request::None,
         Response::None},
        {"Ctrl+Page Down",
         Request::None,
         {{Qt::Key_PageDown, ctrl}},
         "N099",
         "N090",
         Request::None,
         Response::None},
        {"End, Ctrl+Page Up",
         Request::None,
         {{Qt::Key_End, none}, {Qt::Key_PageUp, ctrl}},
         "N000",
         "N000",
         Request::None,
         Response::None},
        {"typing locates",
         Request::None,
         {{Qt::Key_N, none}, {Qt::Key_0, none}, {Qt::Key_5, none}},
         "N050",
         "N050",
         Request::None,
         Response::None},
        {"Down, Enter changes",
         Request::None,
         {{Qt::Key_Down, none}, {Qt::Key_Return, none}},
         "N001",
         "N000",
         Request::Change,
         Response::None},
        {"keypad Enter changes",
         Request::None,
         {{Qt::Key_Enter, Qt::KeypadModifier}},
         "N000",
         "N000",
         Request::Change,
         Response::None},
        {"Enter selects",
         Request::Select,
         {{Qt::Key_Down, none}, {Qt::Key_Return, none}},
         "N001",
         "N000",
         Request::None,
         Response::Completed},
        {"Enter in a view-only browse",
         Request::View,
         {{Qt::Key_Return, none}},
         "N000",
         "N000",
         Request::None,
         Response::None},
        {"Insert",
         Request::None,
         {{Qt::Key_Insert, none}},
         "N000",
         "N000",
         Request::Insert,
         Response::None},
        {"Insert in a select browse",
         Request::Select,
         {{Qt::Key_Insert, none}},
         "N000",
         "N000",
         Request::Insert,
         Response::None},
        {"Insert in a view-only browse",
         Request::View,
         {{Qt::Key_Insert, none}},
         "N000",
         "N000",
         Request::None,
         Response::None},
        {"Down, Delete",
         Request::None,
         {{Qt::Key_Down, none}, {Qt::Key_Delete, none}},
         "N001",
         "N000",
         Request::Delete,
         Response::None},
        {"Delete in a view-only browse",
         Request::View,
         {{Qt::Key_Delete, none}},
         "N000",
         "N000",
         Request::None,
         Response::None},
        {"Escape",
         Request::Select,
         {{Qt::Key_Escape, none}},
         "N000",
         "N000",
         Request::None,
         Response::Cancelled},
    };
    // Every case gets a new browse in its own mode, so a page position, a typed locator or a
    // recorded call cannot pass from one case to the next. Typing adds up within a case: n, 0 and
    // 5 together locate N050, the first name that starts with n05.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemBrowse b(*dict, c.request);
        b.pager().setPageSize(10);
        b.open();
        // The keys go to the list widget and not to methods such as pageDown(), so the way from
        // the key to the move is tested as well.
        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(b.list(), key, modifiers);
        EXPECT_EQ(name(b.currentRow()), QString::fromLatin1(c.current));
        ASSERT_FALSE(b.pager().rows().empty());
        EXPECT_EQ(name(&b.pager().rows().front()), QString::fromLatin1(c.firstOnPage));
        if (c.form == Request::None) {
            EXPECT_TRUE(b.calls.empty());
        } else {
            ASSERT_EQ(b.calls.size(), 1u);
            EXPECT_EQ(b.calls[0].first, c.form);
            // An insert starts from no row and is recorded with 0; a change or a delete must carry
            // the id of the row that is current.
            EXPECT_EQ(b.calls[0].second, c.form == Request::Insert ? 0 : b.currentRow()->rowid);
        }
        // None means that the browse has not ended. In this table Enter in a select browse and
        // Escape are what end it.
        EXPECT_EQ(b.response(), c.response);
        if (c.response == Response::Completed) {
            // Asserted, because the next line dereferences it.
            ASSERT_TRUE(b.selected());
            EXPECT_EQ(name(&*b.selected()), QString::fromLatin1(c.current));
        }
    }
}

TEST_F(Browse, TabsSwitchTheOrderAndKeepTheCurrentRow)
{
    add(QStringLiteral("A-late")); // id 101 sorts first by name, last by number
    ItemBrowse b(*dict, Request::None);
    b.open();
    EXPECT_EQ(name(b.currentRow()), QStringLiteral("A-late"));
    // By number, id 101 comes after 1 to 100, so keeping the row current means moving the list to
    // its last page.
    b.setTab(1);
    EXPECT_EQ(name(b.currentRow()), QStringLiteral("A-late"));
    EXPECT_TRUE(b.pager().atEnd());
    // The first row by number is id 1, N000. By name it would be A-late again, so this shows that
    // the order has really changed.
    b.first();
    EXPECT_EQ(name(b.currentRow()), QStringLiteral("N000"));
}

TEST_F(Browse, ButtonsPassTheRequestToTheFormAndShowWhatItWrote)
{
    ItemBrowse b(*dict, Request::None);
    b.open();
    // Moves off the first row, so that a form called with the top row instead of the current one
    // would be noticed.
    b.down();
    const std::int64_t second = b.currentRow()->rowid;
    // The recording form does not end by itself, so the three requests follow each other while the
    // current row stays the second.
    b.insertRecord();
    b.changeRecord();
    b.deleteRecord();
    ASSERT_EQ(b.calls.size(), 3u);
    EXPECT_EQ(b.calls[0], (std::pair<Request, std::int64_t>{Request::Insert, 0}));
    EXPECT_EQ(b.calls[1], (std::pair<Request, std::int64_t>{Request::Change, second}));
    EXPECT_EQ(b.calls[2], (std::pair<Request, std::int64_t>{Request::Delete, second}));
    // The form inserted a record: the list shows it as the current row.
    const std::int64_t added = add(QStringLiteral("N050a"));
    // The browse learns of the new record through the id passed here. N050a sorts between N050 and
    // N051, far from the second row where the list stood, so the list has to read another part of
    // the file to show it.
    b.finishForm(Response::Completed, added);
    EXPECT_EQ(b.currentRow()->rowid, added);
    // A view-only browse calls no form.
    ItemBrowse view(*dict, Request::View);
    view.open();
    view.insertRecord();
    view.changeRecord();
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(Browse, ToolbarButtonsMoveTheList)
{
    ItemBrowse b(*dict, Request::Select);
    b.open();
    b.pager().setPageSize(10);
    b.first();
    // Bottom goes to N099, Top back to N000 and Down to N001. Select then ends the browse with
    // that row, as Enter does in a select browse.
    EXPECT_TRUE(b.toolbar(ToolbarButton::Bottom));
    EXPECT_EQ(name(b.currentRow()), QStringLiteral("N099"));
    EXPECT_TRUE(b.toolbar(ToolbarButton::Top));
    EXPECT_TRUE(b.toolbar(ToolbarButton::Down));
    EXPECT_EQ(name(b.currentRow()), QStringLiteral("N001"));
    EXPECT_TRUE(b.toolbar(ToolbarButton::Select));
    EXPECT_EQ(b.response(), Response::Completed);
    EXPECT_EQ(name(&*b.selected()), QStringLiteral("N001"));
}

// A form with one entry. The test sets changed by hand and dirty() returns it, so no typing is
// needed to make the form ask about lost changes.
class ItemForm : public UpdateForm {
public:
    ItemForm(Request r) : UpdateForm(QStringLiteral("ItemForm"), QStringLiteral("Overview.htm"), r)
    {
        // The form belongs to the scope of its test, as ItemBrowse does, and must not delete
        // itself on closing.
        setAttribute(Qt::WA_DeleteOnClose, false);
        name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("ITM_NAME"));
    }
    QLineEdit* name;
    int saves = 0;
    bool changed = false;

protected:
    // The answer depends on the list of marked fields, so the marks of an earlier OK must be gone
    // when this runs; otherwise a field that failed once would block every later OK.
    bool completionChecks() override
    {
        if (name->text().isEmpty())
            markInvalid(name);
        return invalidFields().empty();
    }
    // Counts the call and writes nothing, so a test can tell whether OK got as far as saving.
    bool save() override
    {
        ++saves;
        return true;
    }
    bool dirty() const override { return changed; }
};

TEST(Form, CompletionChecksTurnFailingFieldsRedAndKeepTheFormOpen)
{
    test::MessageRecorder boxes;
    ItemForm f(Request::Insert);
    f.open();
    Response told = Response::None;
    f.onFinished = [&told](Response r) { told = r; };
    // The empty name stops OK before save(). The form stays usable: the second OK on the same
    // object succeeds once there is a text, takes the red mark away and tells onFinished the same
    // result as response() gives.
    EXPECT_FALSE(f.ok());
    EXPECT_EQ(f.saves, 0);
    EXPECT_TRUE(f.name->property("invalid").toBool());
    f.name->setText(QStringLiteral("x"));
    EXPECT_TRUE(f.ok());
    EXPECT_FALSE(f.name->property("invalid").toBool());
    EXPECT_EQ(f.saves, 1);
    EXPECT_EQ(f.response(), Response::Completed);
    EXPECT_EQ(told, Response::Completed);
}

TEST(Form, CancelWithChangesAsksFirstAndViewIsReadOnly)
{
    // Messages go to the recorder while it exists. A real message box would wait for a click that
    // does not come.
    test::MessageRecorder boxes;
    {
        ItemForm f(Request::Change);
        f.open();
        f.changed = true;
        // Answers one box only. The second cancel() finds no answer waiting and gets the default
        // button, so the form stays open again.
        boxes.answerNext(Answer::No);
        EXPECT_FALSE(f.cancel());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Changes will be lost!"));
        EXPECT_FALSE(f.cancel()); // Enter: the default button is No
        boxes.answerNext(Answer::Yes);
        EXPECT_TRUE(f.cancel());
        EXPECT_EQ(f.response(), Response::Cancelled);
    }
    ItemForm v(Request::View);
    v.open();
    EXPECT_TRUE(v.name->isReadOnly());
    // OK in view mode just closes the form. The name is empty, which completionChecks() would
    // refuse, yet ok() returns true, nothing is saved and the response is Cancelled.
    EXPECT_TRUE(v.ok());
    EXPECT_EQ(v.response(), Response::Cancelled);
    EXPECT_EQ(v.saves, 0);
}

} // namespace
} // namespace qb
