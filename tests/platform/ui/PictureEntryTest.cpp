// The picture entry driven by the keyboard: telephone, SIN, business number, counts.
#include "platform/ui/PictureEntry.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// The parse result is dereferenced unchecked, so each spec passed here must be one that
// Picture::parse accepts.
Picture picture(const char* spec)
{
    return *Picture::parse(QString::fromLatin1(spec));
}

TEST(PictureEntry, TakesTypedNumbersThroughThePicture)
{
    struct Case {
        const char* spec;
        const char* typed;
        // A refused entry leaves value() at the 5 set beforehand and emits nothing.
        std::optional<std::int64_t> value; // nullopt: refused
        // The text once Return is pressed: accepted input is reformatted, refused input stays as
        // typed. For 123456789RZ0001 the letters belong to the picture, so the digits on either
        // side join into 1234567890001.
        const char* shown;
    } cases[] = {
        {"P(###) ###-####PB", "6135551234", 6135551234, "(613) 555-1234"},
        {"P(###) ###-####PB", "613-555-1234", 6135551234, "(613) 555-1234"},
        {"P(###) ###-####PB", "", 0, ""},
        {"P(###) ###-####PB", "61355512345", std::nullopt, "61355512345"},
        {"P(###) ###-####PB", "613/555/1234", std::nullopt, "613/555/1234"},
        {"P###-###-###PB", "046454286", 46454286, "046-454-286"},
        {"p##### #### RZ####pB", "123456789RZ0001", 1234567890001, "12345 6789 RZ0001"},
        {"N03", "7", 7, "007"},
        {"n6", "12345", 12345, "12,345"},
        {"n4B", "0", 0, ""},
        {"n4B", "1000", std::nullopt, "1000"},
    };
    for (const auto& c : cases) {
        PictureEntry entry(picture(c.spec));
        // Set before the spy exists, so this change isn't counted. No row expects 5, so a stale
        // value can't pass for an accepted one.
        entry.setValue(5);
        QSignalSpy changed(&entry, &PictureEntry::valueChanged);
        entry.selectAll();
        // Empties the field first. In the row that types nothing, this deletion alone turns 5 into
        // 0 and accounts for the one signal.
        QTest::keyClick(&entry, Qt::Key_Backspace);
        QTest::keyClicks(&entry, QString::fromLatin1(c.typed));
        QTest::keyClick(&entry, Qt::Key_Return);
        const auto where = ::testing::Message() << c.spec << " \"" << c.typed << "\"";
        EXPECT_EQ(entry.value(), c.value.value_or(5)) << where;
        EXPECT_EQ(entry.hasAcceptableInput(), c.value.has_value()) << where;
        EXPECT_EQ(entry.text().toStdString(), c.shown) << where;
        EXPECT_EQ(changed.count(), c.value.has_value() ? 1 : 0) << where;
    }
}

TEST(PictureEntry, ANewPictureShowsTheValueOrKeepsATooWideOneUncut)
{
    PictureEntry entry(picture("P###-###-###PB"));
    entry.setValue(123456789);
    EXPECT_EQ(entry.text(), u"123-456-789");
    // The same nine digits are regrouped by the new picture; the value itself is untouched.
    entry.setPicture(picture("P##### ####PB"));
    EXPECT_EQ(entry.text(), u"12345 6789");
    EXPECT_EQ(entry.value(), 123456789);

    entry.setPicture(picture("p##### #### RZ####pB"));
    entry.setValue(1234567890001);
    // Thirteen digits don't fit nine places, so the text keeps the former picture's layout and the
    // entry counts as unacceptable, but value() still returns the full number.
    entry.setPicture(picture("P###-###-###PB"));
    EXPECT_EQ(entry.text(), u"12345 6789 RZ0001");
    EXPECT_FALSE(entry.hasAcceptableInput());
    EXPECT_EQ(entry.value(), 1234567890001);
}

} // namespace
} // namespace qb
