// The keyboard conventions every window of the program follows.
#include "platform/ui/Window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Drives a real window with simulated keys and clicks to check how focus, selection and buttons
// behave. The window holds four line edits and two push buttons, and appends a button's name to a
// list at each click. The fixture opens and activates a new one for each test, since keyboard
// focus depends on an active window. The cases within a test share that window, so each first sets
// the focus it starts from.
class Entries : public Window {
public:
    Entries() : Window(QStringLiteral("Entries"), QString())
    {
        // The fixture holds the window as a plain member, so Qt must not delete it on close: that
        // memory did not come from new.
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(this);
        // Qt's default tab order is the order of creation, so these four calls make Tab go before,
        // plain, phone, after. The outer two give the cases a neighbour to come from.
        before = add("BEFORE", QStringLiteral("x"));
        plain = add("PLAIN", QStringLiteral("Victoria"));
        phone = add("PHONE", QString());
        phone->setInputMask(QStringLiteral("(999) 999-9999;_"));
        phone->setText(QStringLiteral("6045551234"));
        after = add("AFTER", QStringLiteral("y"));
        for (auto* e : {before, plain, phone, after})
            layout->addWidget(e);
        for (const char* name : {"PLAIN_BTN", "DEFAULT_BTN"}) {
            auto* b = new QPushButton(QString::fromLatin1(name), this);
            b->setObjectName(QString::fromLatin1(name));
            // The lambda keeps only the pointer, which stays valid because the names are string
            // literals.
            connect(b, &QPushButton::clicked, this, [this, name] { clicked.push_back(name); });
            layout->addWidget(b);
        }
        findChild<QPushButton*>(QStringLiteral("DEFAULT_BTN"))->setDefault(true);
    }
    QLineEdit* add(const char* name, const QString& text)
    {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    }
    QLineEdit *before, *plain, *phone, *after;
    std::vector<std::string> clicked;
};

class Conventions : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.open();
        w.show();
        QApplication::setActiveWindow(&w);
        // A fatal failure here makes GoogleTest skip the test body, so no case runs against an
        // inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    Entries w;
};

TEST_F(Conventions, AnEntryEnteredByTheKeyboardHasItsWholeTextSelected)
{
    struct Case {
        const char* name;
        QLineEdit* Entries::*from;
        Qt::Key key; // 0: a mouse click on the entry
        QLineEdit* Entries::*entry;
        const char* selected;
    } cases[] = {
        {"Tab into a plain entry", &Entries::before, Qt::Key_Tab, &Entries::plain, "Victoria"},
        {"Tab into a masked entry", &Entries::plain, Qt::Key_Tab, &Entries::phone,
         "(604) 555-1234"},
        {"Backtab into a masked entry", &Entries::after, Qt::Key_Backtab, &Entries::phone,
         "(604) 555-1234"},
        {"a click places the caret", &Entries::before, Qt::Key(0), &Entries::plain, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (w.*c.from)->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QLineEdit* entry = w.*c.entry;
        if (c.key)
            QTest::keyClick(w.*c.from, c.key);
        else
            QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(4, entry->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(entry->hasFocus());
        EXPECT_EQ(entry->selectedText().toStdString(), c.selected);
    }
}

TEST_F(Conventions, EnterOnAFocusedButtonClicksItOnce)
{
    struct Case {
        const char* name;
        const char* button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> clicked;
    } cases[] = {
        {"Return", "PLAIN_BTN", Qt::Key_Return, {}, {"PLAIN_BTN"}},
        {"keypad Enter", "PLAIN_BTN", Qt::Key_Enter, Qt::KeypadModifier, {"PLAIN_BTN"}},
        {"Space as before", "PLAIN_BTN", Qt::Key_Space, {}, {"PLAIN_BTN"}},
        {"the default button once", "DEFAULT_BTN", Qt::Key_Return, {}, {"DEFAULT_BTN"}},
        {"Ctrl+Return is not Enter", "PLAIN_BTN", Qt::Key_Return, Qt::ControlModifier, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clicks of the case before would otherwise add to this one. Comparing the exact list
        // catches a second click as well as a missing one.
        w.clicked.clear();
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(c.button));
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(w.clicked, c.clicked);
    }
}

} // namespace
} // namespace qb
