// Setting a record's fields through its layout, and copying by field names.
#include "platform/store/Layout.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// The numbers start at values no successful case stores, -1 and 9, so a refused set can be seen to
// leave the field alone.
struct Sample {
    QString NAME;
    Money AMOUNT = Money::fromCents(-1);
    std::int64_t SIN = -1;
    std::int32_t COUNT = -1;
    std::uint8_t FLAG = 9;

    static const Layout<Sample>& layout()
    {
        static const Layout<Sample> l = [] {
            Layout<Sample> d("Sample", QStringLiteral("SMP"));
            // The size given for money counts all digits, cents included: 9 digits allow up to
            // 9,999,999.99, or 999999999 cents.
            d.text("NAME", &Sample::NAME, 10)
                .money("AMOUNT", &Sample::AMOUNT, 9)
                .number("SIN", &Sample::SIN, 9)
                .longInt("COUNT", &Sample::COUNT)
                .byte("FLAG", &Sample::FLAG);
            return d;
        }();
        return l;
    }
};

// Holds three of Sample's fields in smaller sizes and lacks SIN and FLAG, so a copy by names has
// to pass over fields without a partner.
struct Narrow {
    QString NAME;
    Money AMOUNT;
    std::int16_t COUNT = 0;

    static const Layout<Narrow>& layout()
    {
        static const Layout<Narrow> l = [] {
            Layout<Narrow> d("Narrow", QStringLiteral("NRW"));
            // Five digits with two decimals let AMOUNT hold at most 999.99.
            d.text("NAME", &Narrow::NAME, 5)
                .money("AMOUNT", &Narrow::AMOUNT, 5)
                .shortInt("COUNT", &Narrow::COUNT);
            return d;
        }();
        return l;
    }
};

TEST(LayoutSet, ReadsTextAsANumberOfTheFieldOrRefusesIt)
{
    const auto& l = Sample::layout();
    const int amount = l.info().fieldIndex("AMOUNT");
    const int sin = l.info().fieldIndex("SIN");
    const int count = l.info().fieldIndex("COUNT");
    const int flag = l.info().fieldIndex("FLAG");
    struct Case {
        int field;
        // Text and integers differ in scale for money. The text "1234" is whole units and is
        // stored as 123400, while an integer is taken as cents unchanged. That is why the text
        // "10000000" is out of range: it would need 1000000000 cents, ten digits.
        FieldValue value;
        bool ok;
        // For a refused value this is the field's start value.
        std::int64_t stored; // what the field holds afterwards
        NumberError why;
    } cases[] = {
        {amount, QStringLiteral("1234.50"), true, 123450, NumberError::None},
        {amount, QStringLiteral("1234"), true, 123400, NumberError::None},
        {amount, QStringLiteral("   "), true, 0, NumberError::None},
        {amount, QStringLiteral("-0.05"), true, -5, NumberError::None},
        {amount, QStringLiteral("12.345"), false, -1, NumberError::TooManyDecimals},
        {amount, QStringLiteral("10000000"), false, -1, NumberError::OutOfRange},
        {amount, std::int64_t{999999999}, true, 999999999, NumberError::None},
        {amount, std::int64_t{1000000000}, false, -1, NumberError::OutOfRange},
        {sin, QStringLiteral(" 123456789"), true, 123456789, NumberError::None},
        {sin, QStringLiteral("123-456-789"), false, -1, NumberError::NotANumber},
        {count, QStringLiteral("2147483647"), true, 2147483647, NumberError::None},
        {count, QStringLiteral("1234567890123"), false, -1, NumberError::OutOfRange},
        {count, std::int64_t{2147483648}, false, -1, NumberError::OutOfRange},
        {count, QStringLiteral("-2147483648"), true, -2147483648LL, NumberError::None},
        {flag, QStringLiteral("255"), true, 255, NumberError::None},
        {flag, QStringLiteral("256"), false, 9, NumberError::OutOfRange},
        {flag, std::int64_t{-1}, false, 9, NumberError::OutOfRange},
    };
    for (const auto& c : cases) {
        // A new record for each case, so no earlier value can hide a failed set.
        Sample r;
        NumberError why = NumberError::None;
        const bool ok = l.set(r, c.field, c.value, &why);
        // Only for the failure output, as the value may be held as text or as an integer.
        const auto text = std::holds_alternative<QString>(c.value)
                              ? std::get<QString>(c.value).toStdString()
                              : std::to_string(std::get<std::int64_t>(c.value));
        EXPECT_EQ(ok, c.ok) << l.info().fields[c.field].name << " " << text;
        EXPECT_EQ(why, c.why) << text;
        // Money, the whole-number fields and the byte are all read back as a 64-bit integer, money
        // in cents.
        EXPECT_EQ(std::get<std::int64_t>(l.get(r, c.field)), c.stored) << text;
    }
}

TEST(LayoutSet, CopyByNamesNamesTheFieldThatDoesNotFit)
{
    Sample from;
    from.NAME = QStringLiteral("Name");
    from.AMOUNT = Money::fromCents(12345678); // 123,456.78 does not fit DECIMAL(5, 2)
    from.COUNT = 70000;                       // nor does it fit a SHORT
    Narrow to;
    // The old text must be gone afterwards, which shows that NAME was copied although the call
    // reports a failure.
    to.NAME = QStringLiteral("stale");
    // Neither AMOUNT nor COUNT fits, and the one named is AMOUNT, which both layouts declare
    // first. The two refused fields keep their zero.
    EXPECT_EQ(copyByNames(Sample::layout(), from, Narrow::layout(), to), "AMOUNT");
    EXPECT_EQ(to.NAME, QStringLiteral("Name"));
    EXPECT_EQ(to.AMOUNT, Money());
    EXPECT_EQ(to.COUNT, 0);

    // The largest values that fit, 999.99 and 32767, are accepted, and the empty result means that
    // no field was refused.
    from.AMOUNT = Money::fromCents(99999);
    from.COUNT = 32767;
    EXPECT_EQ(copyByNames(Sample::layout(), from, Narrow::layout(), to), "");
    EXPECT_EQ(to.AMOUNT, Money::fromCents(99999));
    EXPECT_EQ(to.COUNT, 32767);
}

} // namespace
} // namespace qb
