// The amount entry driven by the keyboard.
#include "platform/ui/MoneyEntry.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Replaces the entry's text by typing, as a user who selects it all first.
void typeOver(QLineEdit& entry, const char* text)
{
    // Clearing by a key press first lets an empty text count as typed: the entry is left blank,
    // and Return then turns it into 0.00.
    entry.selectAll();
    QTest::keyClick(&entry, Qt::Key_Backspace);
    QTest::keyClicks(&entry, QString::fromLatin1(text));
}

// Puts the text in whole, as a stored value the picture cannot show comes in: no keystroke of it
// is refused on the way.
void putWhole(QLineEdit& entry, const char* text)
{
    entry.setText(QString::fromLatin1(text));
}

TEST(MoneyEntry, TakesTypedAmountsAndRefusesWhatTheyCannotHold)
{
    struct Case {
        const char* typed;
        std::optional<std::int64_t> cents; // nullopt: refused
        const char* shown;
    } cases[] = {
        {"1234.56", 123456, "1,234.56"},
        {"1,234.56", 123456, "1,234.56"},
        {" 12 ", 1200, "12.00"},
        {"-5", -500, "-5.00"},
        {"", 0, "0.00"},
        {"999,999,999.99", 99999999999, "999,999,999.99"},
        {"1.005", std::nullopt, "1.005"}, // half a cent
        {"12.345", std::nullopt, "12.345"},
        {"1,25", std::nullopt, "1,25"},
        {"1 234,56", std::nullopt, "1 234,56"},
        {"12a", std::nullopt, "12a"},
        {"1.2.3", std::nullopt, "1.2.3"},
        {"1000000000", std::nullopt, "1000000000"}, // wider than n14.2
    };
    for (const auto& c : cases) {
        MoneyEntry entry;
        entry.setValue(Money::fromCents(77700));
        QSignalSpy changed(&entry, &MoneyEntry::valueChanged);
        // What the keys cannot enter any more is put in whole.
        if (c.cents || QString::fromLatin1(c.typed) == u"1,25")
            typeOver(entry, c.typed);
        else
            putWhole(entry, c.typed);
        QTest::keyClick(&entry, Qt::Key_Return);
        EXPECT_EQ(entry.value().cents(), c.cents.value_or(77700)) << c.typed;
        EXPECT_EQ(entry.hasAcceptableInput(), c.cents.has_value()) << c.typed;
        EXPECT_EQ(entry.text().toStdString(), c.shown) << c.typed;
        EXPECT_EQ(changed.count(), c.cents.has_value() ? 1 : 0) << c.typed;
    }
}

TEST(MoneyEntry, AKeystrokeNoAmountCanHoldDoesNotEnter)
{
    struct Case {
        const char* typed;
        const char* holds;
        bool acceptable;
    } cases[] = {
        {"12abc345.67", "12345.67", true},
        {"12345.678", "12345.67", true},
        {"1.005", "1.00", true},
        {"1.2.3", "1.23", true},
        {"1000000000", "100000000", true}, // n14.2 shows nine digits before the point
        {"-5x", "-5", true},
        {"1 2", "1 ", true},
        {",5", "5", true},
        {"1,234.5", "1,234.5", true},
        {"1,25", "1,25", false}, // a decimal comma: kept in view, never read as 125
        {"-", "-", false},
    };
    for (const auto& c : cases) {
        MoneyEntry entry;
        typeOver(entry, c.typed);
        EXPECT_EQ(entry.text().toStdString(), c.holds) << c.typed;
        EXPECT_EQ(entry.hasAcceptableInput(), c.acceptable) << c.typed;
    }
    // A wider picture holds more digits.
    MoneyEntry wide;
    wide.setPicture(*Picture::parse(u"n17.2"));
    typeOver(wide, "1000000000000");
    EXPECT_EQ(wide.text(), u"10000000000");
}

TEST(MoneyEntry, ValueFollowsTheTextBeforeEditingFinishes)
{
    MoneyEntry entry;
    QSignalSpy changed(&entry, &MoneyEntry::valueChanged);
    typeOver(entry, "12.5");
    // A form saved with the focus still here gets what the entry shows.
    EXPECT_EQ(entry.value(), Money::fromCents(1250));
    // The value is already 12.50 here, but the signal waits for Return.
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClick(&entry, Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<Money>(), Money::fromCents(1250));
    EXPECT_EQ(entry.text(), u"12.50");
}

TEST(MoneyEntry, AnAmountTooWideForThePictureIsRefusedNotCut)
{
    MoneyEntry entry;
    entry.setValue(Money::fromCents(100));
    // These cents are 1,000,000,000.00, one cent more than the 999,999,999.99 accepted above. The
    // refusal leaves both value and text at 1.00.
    EXPECT_FALSE(entry.setValue(Money::fromCents(100000000000)));
    EXPECT_EQ(entry.value(), Money::fromCents(100));
    EXPECT_EQ(entry.text(), u"1.00");
    // The wider picture makes room for the same amount, which is now accepted and shown with its
    // separators.
    entry.setPicture(*Picture::parse(u"n17.2"));
    EXPECT_TRUE(entry.setValue(Money::fromCents(100000000000)));
    EXPECT_EQ(entry.text(), u"1,000,000,000.00");
    EXPECT_EQ(entry.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

} // namespace
} // namespace qb
