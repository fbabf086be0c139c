// Controls bound to a record layout: load, store, dirty and the field rules on OK.
#include "platform/ui/FormBinding.h"
#include "platform/ui/UpdateForm.h"
#include "support/RecordingSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Has text, byte, 16-bit, 32-bit, 64-bit and money fields, so that the bindings have to convert
// between a control's text or choice and different types of value.
struct Sample {
    enum Key { KeyId };
    std::int32_t ID = 0;
    QString NAME;
    std::uint8_t FLAG = 0;
    QString MEMO;
    QString KIND;
    QString YEAR;
    std::int64_t PHONE = 0;
    Money AMOUNT;
    std::int16_t COUNT = 0;
    std::uint8_t LEVEL = 0;

    static const Layout<Sample>& layout()
    {
        static const Layout<Sample> l = [] {
            // This prefix and a field's name make the object name of a control bound without a
            // name of its own, such as SMP_NAME.
            Layout<Sample> d("Sample", QStringLiteral("SMP"));
            using S = Sample;
            // The lengths are also limits for the entries: NAME takes 10 characters and a memo of
            // 41 is refused. An AMOUNT of 12345678 is refused too, as it needs ten digits with its
            // cents and the field has nine.
            d.longInt("ID", &S::ID)
                .text("NAME", &S::NAME, 10)
                .byte("FLAG", &S::FLAG)
                .text("MEMO", &S::MEMO, 40)
                .text("KIND", &S::KIND, 1)
                .text("YEAR", &S::YEAR, 4)
                .number("PHONE", &S::PHONE, 11)
                .money("AMOUNT", &S::AMOUNT, 9)
                .shortInt("COUNT", &S::COUNT)
                .byte("LEVEL", &S::LEVEL);
            d.key(S::KeyId, "KeyId", {"ID"}, Primary | Unique | AutoNumber);
            return d;
        }();
        return l;
    }

    // The layout's own check: a year the program knows (message 17 otherwise).
    static bool validateField(const Sample& r, std::string_view field, MessageSink* sink)
    {
        // Fields other than YEAR pass without a look. A blank year fails, and the case of the
        // layout's own check is built on that.
        if (field != "YEAR" || r.YEAR == u"2008" || r.YEAR == u"2009" || r.YEAR == u"2010")
            return true;
        // With a null sink the caller gets the result without a message.
        if (sink)
            sink->report(17, MessageArgs{});
        return false;
    }
};

// The record most tests start from. It breaks no rule of SampleForm: COUNT 12 lies within 1 to 99,
// KIND B is one of the allowed values, the year is known and the flagged record has a memo. A
// value outside a rule would make the case "everything fits" fail.
Sample filled()
{
    Sample s;
    s.ID = 7;
    s.NAME = QStringLiteral("Alice");
    s.FLAG = 1;
    s.MEMO = QStringLiteral("Line one\nline two");
    s.KIND = QStringLiteral("B");
    s.YEAR = QStringLiteral("2009");
    s.PHONE = 6045551234;
    // Shown as 1234.50. Typing 1,234.5 gives the same amount in another spelling, which one of the
    // edits uses.
    s.AMOUNT = Money::fromCents(123450);
    s.COUNT = 12;
    s.LEVEL = 2;
    return s;
}

// Goes through the layout, so a failure names its field, and a field added to the layout is
// compared without a change here.
void expectSame(const Sample& a, const Sample& b)
{
    const auto& l = Sample::layout();
    for (int i = 0; i < l.fieldCount(); ++i)
        EXPECT_EQ(l.get(a, i), l.get(b, i)) << l.info().fields[i].name;
}

// A form with one control of every kind, bound in this order.
class SampleForm : public UpdateForm {
public:
    explicit SampleForm(MessageSink& sink)
        : UpdateForm(QStringLiteral("SampleForm"), QString(), Request::Change),
          fields(layout(), sink)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* box = new QVBoxLayout(this);
        name = add<QLineEdit>(box);
        phone = add<QLineEdit>(box);
        amount = add<QLineEdit>(box);
        count = add<QLineEdit>(box);
        flag = add<QCheckBox>(box);
        flag->setText(QStringLiteral("Flag"));
        memo = add<QPlainTextEdit>(box);
        kind = add<QComboBox>(box);
        kind->addItems({QStringLiteral("Kind A"), QStringLiteral("Kind B"), QStringLiteral("C")});
        kind->setObjectName(QStringLiteral("L_KIND")); // a window-local value keeps its name
        level = add<QComboBox>(box);
        level->addItems({QStringLiteral("Low"), QStringLiteral("Mid"), QStringLiteral("High")});
        // The buttons must exist before the group is bound, because binding gives each one a name
        // made of the field and its value, such as SMP_YEAR_2010.
        year = add<QGroupBox>(box);
        auto* years = new QVBoxLayout(year);
        for (const char* y : {"2008", "2009", "2010"})
            years->addWidget(new QRadioButton(QString::fromLatin1(y), year));

        // The order of these calls is the order in which OK checks the fields, and the first
        // failure ends the checks. A rule chained to a bind() belongs to that control alone.
        fields.bind(name, "NAME").required();
        // The picture shows 6045551234 as (604) 555-1234 and limits the entry to those 14
        // characters. An emptied entry is accepted as no phone.
        fields.bind(phone, "PHONE").picture(u"P(###) ###-####PB");
        fields.bind(amount, "AMOUNT");
        fields.bind(count, "COUNT").range(1, 99);
        fields.bind(flag, "FLAG");
        fields.bind(memo, "MEMO");
        // The list gives the value stored for each item, by position: Kind B stores B. C can be
        // picked but is not among the allowed values, so OK refuses it with message 17.
        fields.bind(kind, "KIND", QStringList{"A", "B", "C"}).oneOf({"A", "B"});
        // The field is a byte, so these texts stand for numbers: High, at index 2, stores 2.
        fields.bind(level, "LEVEL", QStringList{"0", "1", "2"});
        fields.bind(year, "YEAR", QStringList{"2008", "2009", "2010"});
        // Hands the binding to the base class. From then on OK runs the field rules first, then
        // completionChecks() and last save().
        setBinding(&fields);
    }
    static const Layout<Sample>& layout() { return Sample::layout(); }

    bool ok() { return UpdateForm::ok(); }
    // The form's own check: a flagged sample needs a memo.
    bool completionChecks() override
    {
        // Counted so that a test can tell whether the field rules let OK get this far.
        ++completionRuns;
        // current() gives the record as the controls hold it now, so nothing has to be stored
        // before this check.
        if (fields.current().FLAG && fields.current().MEMO.isEmpty())
            markInvalid(memo);
        return invalidFields().empty();
    }
    bool save() override
    {
        ++saves;
        return true;
    }

    // The form's members are destroyed before its QWidget base deletes the child controls, so the
    // binding goes while the controls it points to still exist.
    FormBinding<Sample> fields;
    QLineEdit *name, *phone, *amount, *count;
    QCheckBox* flag;
    QPlainTextEdit* memo;
    QComboBox *kind, *level;
    QGroupBox* year;
    int completionRuns = 0;
    int saves = 0;

private:
    template <class W> W* add(QVBoxLayout* box)
    {
        auto* w = new W(this);
        box->addWidget(w);
        return w;
    }
};

// With the whole text selected, the first key replaces it. Keys also make the line edit send
// textEdited, which setText() does not.
void retype(QLineEdit* e, const char* text)
{
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(text));
}

QRadioButton* radio(SampleForm& f, const char* name)
{
    return f.findChild<QRadioButton*>(QString::fromLatin1(name));
}

// A click on the button's indicator, at its left end.
void click(QAbstractButton* b)
{
    // The layout can make a check box wider than its indicator and text, and a click beyond those
    // does nothing. The middle of the control could therefore miss.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

class Binding : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<SampleForm>(sink);
        form->show();
        // Mouse clicks need a window that is shown and laid out, so the test waits for it before
        // any input.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->fields.load(filled());
    }
    template <class W> W* child(const char* name)
    {
        return form->findChild<W*>(QString::fromLatin1(name));
    }

    // Declared before the form that reports to it, so it is destroyed after the form.
    test::RecordingSink sink;
    std::unique_ptr<SampleForm> form;
};

TEST_F(Binding, EveryKindOfControlLoadsStoresAndTellsAnEdit)
{
    struct Case {
        const char* kind;
        const char* objectName; // as the binding named the control
        std::function<void(SampleForm&)> edit;
        // Brings back the value, not always the same text.
        std::function<void(SampleForm&)> editBack;
        std::function<void(Sample&)> edited; // the record after the edit
    };
    // The edits start from the values of filled(). The cursor is at the end of the name, so x
    // gives Alicex, but at the start of the memo, so ! comes first there. Down from Kind B reaches
    // C, and Up from level 2 reaches 1.
    const Case cases[] = {
        {"text entry", "SMP_NAME",
         [](SampleForm& f) { QTest::keyClicks(f.name, QStringLiteral("x")); },
         [](SampleForm& f) { QTest::keyClick(f.name, Qt::Key_Backspace); },
         [](Sample& s) { s.NAME = QStringLiteral("Alicex"); }},
        {"number through a picture", "SMP_PHONE",
         [](SampleForm& f) { retype(f.phone, "613 555 1234"); },
         [](SampleForm& f) { retype(f.phone, "(604) 555-1234"); },
         [](Sample& s) { s.PHONE = 6135551234; }},
        {"amount", "SMP_AMOUNT", [](SampleForm& f) { retype(f.amount, "99"); },
         // The same amount written otherwise is no edit.
         [](SampleForm& f) { retype(f.amount, "1,234.5"); },
         [](Sample& s) { s.AMOUNT = Money::fromCents(9900); }},
        {"check box", "SMP_FLAG", [](SampleForm& f) { click(f.flag); },
         [](SampleForm& f) { click(f.flag); }, [](Sample& s) { s.FLAG = 0; }},
        {"text box", "SMP_MEMO", [](SampleForm& f) { QTest::keyClicks(f.memo, "!"); },
         [](SampleForm& f) { QTest::keyClick(f.memo, Qt::Key_Backspace); },
         [](Sample& s) { s.MEMO = QStringLiteral("!Line one\nline two"); }},
        {"drop list of texts", "L_KIND",
         [](SampleForm& f) { QTest::keyClick(f.kind, Qt::Key_Down); },
         [](SampleForm& f) { QTest::keyClick(f.kind, Qt::Key_Up); },
         [](Sample& s) { s.KIND = QStringLiteral("C"); }},
        {"drop list of a byte", "SMP_LEVEL",
         [](SampleForm& f) { QTest::keyClick(f.level, Qt::Key_Up); },
         [](SampleForm& f) { QTest::keyClick(f.level, Qt::Key_Down); },
         [](Sample& s) { s.LEVEL = 1; }},
        {"option", "SMP_YEAR", [](SampleForm& f) { click(radio(f, "SMP_YEAR_2010")); },
         [](SampleForm& f) { click(radio(f, "SMP_YEAR_2009")); },
         [](Sample& s) { s.YEAR = QStringLiteral("2010"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        form->fields.load(filled());
        EXPECT_TRUE(child<QWidget>(c.objectName));
        // Loading must neither change a value nor count as an edit, or closing an untouched form
        // would ask about lost changes.
        expectSame(form->fields.current(), filled());
        EXPECT_FALSE(form->fields.dirty());
        c.edit(*form);
        EXPECT_TRUE(form->fields.dirty());
        Sample expected = filled();
        c.edited(expected);
        expectSame(form->fields.current(), expected);
        c.editBack(*form);
        // dirty() depends on the values and not on whether something was typed: once the old value
        // is back, there is no edit.
        EXPECT_FALSE(form->fields.dirty());
        expectSame(form->fields.current(), filled());
    }
}

TEST_F(Binding, ControlsShowTheirFieldsAsTheFieldsHoldThem)
{
    EXPECT_EQ(form->name->maxLength(), 10);
    EXPECT_EQ(form->phone->text(), QStringLiteral("(604) 555-1234"));
    EXPECT_EQ(form->phone->maxLength(), 14);
    // Without a picture an amount shows two decimals and no thousands separator.
    EXPECT_EQ(form->amount->text(), QStringLiteral("1234.50"));
    EXPECT_TRUE(child<QRadioButton>("SMP_YEAR_2009")->isChecked());
    EXPECT_EQ(form->level->currentIndex(), 2);

    // Trailing blanks are not kept; a value the list does not have shows as no choice and
    // stays as it was.
    Sample odd = filled();
    odd.KIND = QStringLiteral("Z");
    odd.YEAR.clear();
    form->fields.load(odd);
    EXPECT_EQ(form->kind->currentIndex(), -1);
    EXPECT_FALSE(child<QRadioButton>("SMP_YEAR_2009")->isChecked());
    form->name->setText(QStringLiteral("Bob   "));
    EXPECT_EQ(form->fields.current().NAME, QStringLiteral("Bob"));
    // Nothing is chosen in the list, yet Z must survive. If no choice were read as a blank, saving
    // a change of the name would wipe out the kind.
    EXPECT_EQ(form->fields.current().KIND, QStringLiteral("Z"));

    // Accepting a number entry shows it through its picture.
    form->phone->setFocus();
    retype(form->phone, "6135551234");
    QTest::keyClick(form->phone, Qt::Key_Return);
    EXPECT_EQ(form->phone->text(), QStringLiteral("(613) 555-1234"));
}

TEST_F(Binding, RulesRunInBindingOrderBeforeTheFormsOwnChecks)
{
    // Each case says how far OK gets. A blank required text, an unreadable entry or a text that is
    // too long turns the control red without a message; a range reports 18, and a list of values
    // or the layout's check reports 17. With completionRuns at 0 the field rules stopped OK before
    // the form's own check.
    struct Case {
        const char* name;
        std::function<void(SampleForm&)> change;
        const char* failed; // the red and focused control, "" when OK saves
        std::vector<int> messages;
        int completionRuns;
    };
    const Case cases[] = {
        {"everything fits", [](SampleForm&) {}, "", {}, 1},
        {"required text blank",
         [](SampleForm& f) { f.name->setText(QStringLiteral("  ")); },
         "SMP_NAME",
         {},
         0},
        {"the first failure stops the checks",
         [](SampleForm& f) {
             // Three things are wrong at once: the name is blank, the count is out of range and
             // the flagged record has no memo. NAME is bound first, so it alone turns red, the
             // count's message 18 does not come and the form's own check does not run.
             f.name->clear();
             f.count->setText(QStringLiteral("100"));
             f.memo->clear();
         },
         "SMP_NAME",
         {},
         0},
        {"phone with a digit missing",
         [](SampleForm& f) { f.phone->setText(QStringLiteral("(604) 555-123")); },
         "SMP_PHONE",
         {},
         0},
        {"blank phone is no phone", [](SampleForm& f) { f.phone->clear(); }, "", {}, 1},
        {"amount with three decimals",
         [](SampleForm& f) { f.amount->setText(QStringLiteral("1.005")); },
         "SMP_AMOUNT",
         {},
         0},
        {"amount wider than its field",
         [](SampleForm& f) { f.amount->setText(QStringLiteral("12345678")); },
         "SMP_AMOUNT",
         {},
         0},
        {"out of range",
         [](SampleForm& f) { f.count->setText(QStringLiteral("100")); },
         "SMP_COUNT",
         {18},
         0},
        {"not one of the values",
         [](SampleForm& f) { f.kind->setCurrentIndex(2); },
         "L_KIND",
         {17},
         0},
        {"the layout's own check",
         [](SampleForm& f) {
             // No click can leave a group of radio buttons without a choice once one is chosen, so
             // the blank year has to come from a loaded record.
             Sample s = filled();
             s.YEAR.clear();
             f.fields.load(s);
         },
         "SMP_YEAR",
         {17},
         0},
        {"memo longer than its field",
         [](SampleForm& f) { f.memo->setPlainText(QString(41, u'x')); },
         "SMP_MEMO",
         {},
         0},
        {"the form's own check after the rules",
         [](SampleForm& f) { f.memo->clear(); },
         "SMP_MEMO",
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, in place of the one from SetUp(), so that the counters start
        // at 0 and no control is red from the case before.
        form = std::make_unique<SampleForm>(sink);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        // The case ends by checking the focus, so the form should be the active window first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->fields.load(filled());
        // All cases share the sink. Emptied here, it holds just what the change and OK report.
        sink.clear();
        c.change(*form);
        const bool saved = form->ok();
        // An empty name in failed means that OK must save.
        EXPECT_EQ(saved, *c.failed == 0);
        EXPECT_EQ(form->saves, saved ? 1 : 0);
        EXPECT_EQ(sink.ids(), c.messages);
        EXPECT_EQ(form->completionRuns, c.completionRuns);
        if (saved) {
            EXPECT_TRUE(form->invalidFields().empty());
            continue;
        }
        // Asserted before front() is called, which needs an element. One control is expected even
        // where several are wrong.
        ASSERT_EQ(form->invalidFields().size(), 1u);
        QWidget* red = form->invalidFields().front();
        EXPECT_EQ(red->objectName(), QString::fromLatin1(c.failed));
        EXPECT_TRUE(red->property("invalid").toBool());
        // An option gives the focus to its first button.
        QWidget* focused = red->focusProxy() ? red->focusProxy() : red;
        EXPECT_EQ(form->focusWidget(), focused);
    }
}

// A number wider than its entry's picture (stored by an import) is shown whole and kept while
// the entry is left alone; a label shows its field and never writes it.
TEST(BindingOfWideValues, AreShownWholeAndNeverLostUnedited)
{
    test::RecordingSink sink;
    // The binding works on loose controls, without a form and without showing them. They are
    // declared before it and so outlive it.
    QLineEdit amount;
    QLabel count;
    FormBinding<Sample> fields(Sample::layout(), sink);
    fields.bind(&amount, "AMOUNT").picture(u"n9.2"); // at most 99,999.99
    fields.bind(&count, "COUNT").picture(u"n4");     // at most 999
    // The second row goes past both pictures. 123456789 cents then show as 1234567.89, without the
    // separator that 1,234.56 gets from the picture, and 32000 is not cut to the picture's width.
    struct Case {
        const char* name;
        std::int64_t cents;
        std::int16_t count;
        const char* amountShown;
        const char* countShown;
    } cases[] = {
        {"both fit", 123456, 999, "1,234.56", "999"},
        {"wider than the pictures", 123456789, 32000, "1234567.89", "32000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sample s = filled();
        s.AMOUNT = Money::fromCents(c.cents);
        s.COUNT = c.count;
        fields.load(s);
        EXPECT_EQ(amount.text(), QString::fromLatin1(c.amountShown));
        EXPECT_EQ(count.text(), QString::fromLatin1(c.countShown));
        EXPECT_EQ(fields.current().AMOUNT, Money::fromCents(c.cents));
        EXPECT_FALSE(fields.dirty());
        // A wide value left alone passes the check. Otherwise a record that came with one could
        // not be saved after a change to another field.
        EXPECT_EQ(fields.firstFailure(), nullptr);
        // Whatever the label shows, the field stays as read.
        count.setText(QStringLiteral("7"));
        EXPECT_EQ(fields.current().COUNT, c.count);
    }
    // A wide value typed is refused; the same text as shown keeps the value.
    retype(&amount, "2345678.90");
    // As wide as the stored amount, but newly typed, so the picture's limit of 99,999.99 applies
    // to it.
    EXPECT_EQ(fields.firstFailure(), &amount);
    retype(&amount, "1234567.89");
    EXPECT_EQ(fields.firstFailure(), nullptr);
    // The text is the one shown at loading, so it stands for the loaded amount again although it
    // was typed.
    EXPECT_EQ(fields.current().AMOUNT, Money::fromCents(123456789));
    retype(&amount, "5");
    // 5 is read as 5.00, which is 500 cents.
    EXPECT_EQ(fields.current().AMOUNT, Money::fromCents(500));
}

TEST_F(Binding, ShownValuesAreEditsUntilSettled)
{
    Sample ruled = filled();
    ruled.NAME = QStringLiteral("Ruled");
    ruled.KIND = QStringLiteral("A");
    // Unlike load(), show() does not make the values the new starting point: the controls hold
    // them, and dirty() is true because they differ from the loaded record.
    form->fields.show(ruled);
    EXPECT_EQ(form->name->text(), QStringLiteral("Ruled"));
    EXPECT_EQ(form->kind->currentIndex(), 0);
    expectSame(form->fields.current(), ruled);
    EXPECT_TRUE(form->fields.dirty());
    // Makes the present values the ones dirty() compares with. original() is kept apart from
    // these, so a record can be without edits and still differ from its original.
    form->fields.settle();
    EXPECT_FALSE(form->fields.dirty());
    // The original the save is conditional on stays what was loaded.
    expectSame(form->fields.original(), filled());
}

} // namespace
} // namespace qb
