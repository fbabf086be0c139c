/*
 * Checks Picture, which is parsed from a spec and then turns a whole number of units into text of
 * a fixed width and reads text back into units. Numeric pictures begin with n or N and may have
 * decimals; patterns stand between two P or two p and put a digit at each #. A closing B shows
 * zero as blanks. A value that doesn't fit gives nullopt instead of shortened text. The format
 * table runs under two default locales and doubles as a reading check, while separate tables cover
 * entered text and the specs themselves.
 */
#include "platform/picture/Picture.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace qb {
namespace {

// A spec that doesn't parse is recorded as a failure, and n1 stands in for it so that the caller
// can carry on with a usable picture.
Picture picture(const char* spec)
{
    const auto p = Picture::parse(QString::fromLatin1(spec));
    EXPECT_TRUE(p.has_value()) << spec;
    return p.value_or(*Picture::parse(u"n1"));
}

// Sets the default locale for one scope and puts the pinned one back.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_saved); }

private:
    // A default-constructed QLocale takes the default of that moment. Members are initialised
    // before the constructor's body runs, so this holds the old locale before setDefault replaces
    // it.
    QLocale m_saved;
};

struct FormatCase {
    const char* spec;
    // Counts the smallest unit the picture shows: 123456 is 1,234.56 under n14.2 but would be a
    // whole number under a picture without decimals.
    std::int64_t units;
    std::optional<const char*> text; // nullopt: the value does not fit
};

// The limits follow from counting characters. Under n13.2, 9999999999 prints as 99,999,999.99,
// exactly 13, while -1000000000 would print as -10,000,000.00, which is 14, and is refused. A zero
// right after the letter asks for zero filling and the rest is the width, so N010 is ten wide and
// N01 one wide. In a pattern the digits fill from the right: 46454286 has eight digits for nine
// places and shows as 046-454-286. With pPage <<<#p, 120 fills the places as 0120 and the first
// zero turns blank.
const FormatCase kFormatCases[] = {
    // Whole numbers: the width counts the separators and the sign.
    {"n6", 0, "     0"},
    {"n6", 99999, "99,999"},
    {"n6", 100000, std::nullopt},
    {"n6", -9999, "-9,999"},
    {"n6", -10000, std::nullopt},
    {"n7", 999999, "999,999"},
    {"n7", 1000000, std::nullopt},
    {"N7", 0, "      0"},
    {"N7", 1234, "  1,234"},
    {"N7", 1000000, std::nullopt},
    {"N3", 100, "100"},
    {"N3", 1000, std::nullopt},
    {"n13", 9999999999, "9,999,999,999"},
    {"n13", 10000000000, std::nullopt},
    {"n4B", 0, "    "},
    {"n4B", 5, "   5"},
    {"n4B", 999, " 999"},
    {"n4B", 1000, std::nullopt},
    {"n4B", -999, "-999"},
    // Zero-filled: no separators, the sign before the zeros.
    {"N03", 0, "000"},
    {"N03", 7, "007"},
    {"N03", 999, "999"},
    {"N03", 1000, std::nullopt},
    {"N03", -5, "-05"},
    {"N03", -100, std::nullopt},
    {"N010", 123, "0000000123"},
    {"N01", 10, std::nullopt},
    // Amounts in cents.
    {"n13.2", 0, "         0.00"},
    {"n13.2", 9999999999, "99,999,999.99"},
    {"n13.2", 10000000000, std::nullopt},
    {"n13.2", -999999999, "-9,999,999.99"},
    {"n13.2", -1000000000, std::nullopt},
    {"n14.2", 5, "          0.05"},
    {"n14.2", -5, "         -0.05"},
    {"n14.2", 123456, "      1,234.56"},
    {"n14.2", 99999999999, "999,999,999.99"},
    {"n14.2", 100000000000, std::nullopt},
    {"n14.2", -9999999999, "-99,999,999.99"},
    {"n14.2", -10000000000, std::nullopt},
    {"n17.2", 0, "             0.00"},
    {"n17.2", 9999999999999, "99,999,999,999.99"},
    {"n17.2", 10000000000000, std::nullopt},
    {"N17.2", 100000, "         1,000.00"},
    {"N17.2", 10000000000000, std::nullopt},
    {"n-18.2", -123456, "         -1,234.56"},
    {"n14.2B", 0, "              "},
    {"n14.2B", 1, "          0.01"},
    {"n14.2B", 100000000000, std::nullopt},
    {"n17.2B", 0, "                 "},
    {"n17.2B", 999999999999, " 9,999,999,999.99"},
    {"n20.2B", 0, "                    "},
    {"n20.2B", 999999999999999, "9,999,999,999,999.99"},
    {"n20.2B", 1000000000000000, std::nullopt},
    {"@n14.2B", 0, "              "},
    {"@n14.2B", 99999999999, "999,999,999.99"},
    {"@n14.2B", 100000000000, std::nullopt},
    {"@n17.2B", 100000000000, " 1,000,000,000.00"},
    {"@n17.2B", -999999999999, "-9,999,999,999.99"},
    {"@n17.2B", -1000000000000, std::nullopt},
    {"n26", std::numeric_limits<std::int64_t>::min() + 1, "-9,223,372,036,854,775,807"},
    // Patterns: a digit for each #, leading zeros shown, never a sign.
    {"P(###) ###-####PB", 6135551234, "(613) 555-1234"},
    {"P(###) ###-####PB", 5551234, "(000) 555-1234"},
    {"P(###) ###-####PB", 0, "              "},
    {"P(###) ###-####PB", 9999999999, "(999) 999-9999"},
    {"P(###) ###-####PB", 10000000000, std::nullopt},
    {"P(###) ###-####PB", -1, std::nullopt},
    {"P###    ###-####PB", 6135551234, "613    555-1234"},
    {"p##### #### RZ####pB", 1234567890001, "12345 6789 RZ0001"},
    {"p##### #### RZ####pB", 0, "                 "},
    {"p##### #### RZ####pB", 9999999999999, "99999 9999 RZ9999"},
    {"p##### #### RZ####pB", 10000000000000, std::nullopt},
    {"p# # # # # # # # # R Z # # # #pB", 1234567890001, "1 2 3 4 5 6 7 8 9 R Z 0 0 0 1"},
    {"P###-###-###PB", 46454286, "046-454-286"},
    {"P###-###-###PB", 999999999, "999-999-999"},
    {"P###-###-###PB", 1000000000, std::nullopt},
    {"@P###   ###   ###PB", 46454286, "046   454   286"},
    {"P##### ####PB", 123456789, "12345 6789"},
    {"P########## RS ####PB", 12345678900001, "1234567890 RS 0001"},
    {"P### ### ####PB", 1234567890, "123 456 7890"},
    {"P######PB", 123, "000123"},
    {"P######PB", 0, "      "},
    {"P######PB", 1000000, std::nullopt},
    {"P#### ####P", 0, "0000 0000"},
    {"P#### ####P", 48213377, "4821 3377"},
    {"P#### ####P", 100000000, std::nullopt},
    {"@p##pB", 7, "07"},
    {"@p##pB", 0, "  "},
    {"@p##pB", 100, std::nullopt},
    {"@p####p", 2009, "2009"},
    {"@P####PB", 0, "    "},
    {"p# # # #p", 2009, "2 0 0 9"},
    // < is a blank while the digits before it are zero.
    {"pPage <<<#p", 0, "Page    0"},
    {"pPage <<<#p", 1, "Page    1"},
    {"pPage <<<#p", 120, "Page  120"},
    {"pPage <<<#p", 9999, "Page 9999"},
    {"pPage <<<#p", 10000, std::nullopt},
};

TEST(Picture, FormatsOrReportsAValueThatDoesNotFitInEitherLanguage)
{
    // Canadian French writes a decimal comma and doesn't group with commas, so text that followed
    // the default locale would fail the second round.
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::Canada), QLocale(QLocale::French, QLocale::Canada)}) {
        // Lives for one round of the loop, and its destructor puts the old locale back even when
        // an ASSERT leaves the test early.
        const DefaultLocale scope(locale);
        for (const auto& c : kFormatCases) {
            const Picture p = picture(c.spec);
            const auto got = p.format(c.units);
            const auto where = ::testing::Message()
                               << c.spec << " " << c.units << " in " << locale.name().toStdString();
            // Ends the test on a mismatch, since the lines below dereference both optionals.
            ASSERT_EQ(got.has_value(), c.text.has_value()) << where;
            if (!got)
                continue;
            EXPECT_EQ(got->toStdString(), *c.text) << where;
            // The text is padded to the full width, including a zero shown as blanks.
            EXPECT_EQ(got->size(), p.width()) << where;
            // What a picture shows reads back as the same value.
            EXPECT_EQ(p.read(*got), c.units) << where;
        }
    }
}

struct ReadCase {
    const char* spec;
    const char* text;
    std::optional<std::int64_t> units; // nullopt: refused
};

// Commas are optional, but where present they must group by threes, so 1,25 and 12,34,567 are
// refused instead of being taken for another number. Too many decimals are refused even when they
// are zeros, as in 1.000, and nothing is rounded. A value must also fit once formatted:
// 100,000,000 under n13.2 would need 14 characters with its decimals.
TEST(Picture, ReadsEnteredTextOrRefusesIt)
{
    // For a pattern the digits matter more than the punctuation: brackets, blanks and hyphens may
    // be left out or swapped, so 613-555-1234 reads like (613) 555-1234. A full stop or a stray
    // letter is refused. The letters RZ may be missing, but other letters in their place are not
    // accepted.
    const ReadCase cases[] = {
        {"n14.2", "1,234.56", 123456},
        {"n14.2", "1234.56", 123456},
        {"n14.2", "  12 ", 1200},
        {"n14.2", "-5", -500},
        {"n14.2", "+5", 500},
        {"n14.2", ".5", 50},
        {"n14.2", "", 0},
        {"n14.2", "   ", 0},
        {"n14.2", "999,999,999.99", 99999999999},
        {"n14.2", "1000000000", std::nullopt}, // 1,000,000,000.00 is wider than 14
        {"n14.2", "1.005", std::nullopt},      // half a cent
        {"n14.2", "1.000", std::nullopt},
        {"n14.2", "1,25", std::nullopt}, // a decimal comma
        {"n14.2", "1 234,56", std::nullopt},
        {"n14.2", "12,34,567", std::nullopt},
        {"n14.2", "1.2.3", std::nullopt},
        {"n14.2", "--5", std::nullopt},
        {"n14.2", "12a", std::nullopt},
        {"n14.2", "99999999999999999999", std::nullopt},
        {"n13.2", "99,999,999.99", 9999999999},
        {"n13.2", "100,000,000", std::nullopt},
        {"@n14.2B", "", 0},
        {"n6", "99,999", 99999},
        {"n6", "100000", std::nullopt},
        {"n6", "1.5", std::nullopt},
        {"n4B", "999", 999},
        {"n4B", "1000", std::nullopt},
        {"N03", "7", 7},
        {"N03", "007", 7},
        {"N03", "1000", std::nullopt},
        {"P(###) ###-####PB", "(613) 555-1234", 6135551234},
        {"P(###) ###-####PB", "6135551234", 6135551234},
        {"P(###) ###-####PB", "613-555-1234", 6135551234},
        {"P(###) ###-####PB", " 613 555 1234 ", 6135551234},
        {"P(###) ###-####PB", "", 0},
        {"P(###) ###-####PB", "61355512345", std::nullopt},
        {"P(###) ###-####PB", "613.555.1234", std::nullopt},
        {"P(###) ###-####PB", "613 555 12a4", std::nullopt},
        {"P(###) ###-####PB", "#", std::nullopt},
        {"P###-###-###PB", "046 454 286", 46454286},
        {"p##### #### RZ####pB", "123456789RZ0001", 1234567890001},
        {"p##### #### RZ####pB", "1234567890001", 1234567890001},
        {"p##### #### RZ####pB", "123456789XY0001", std::nullopt},
        {"P######PB", "1234567", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = picture(c.spec).read(QString::fromLatin1(c.text));
        // Compares the optionals themselves, so a refusal matches only an expected nullopt and
        // never a value of 0.
        EXPECT_EQ(got, c.units) << c.spec << " \"" << c.text << "\"";
    }
}

TEST(Picture, ParsesOnlyPicturesItCanHonour)
{
    struct Case {
        const char* spec;
        // For a pattern the width counts the fixed characters too: (###) ###-#### is 14 wide with
        // ten digits, and Page <<<#, with four places for digits, is 9 wide.
        int width;
        int decimals;
        bool blankWhenZero;
        bool isPattern;
    } valid[] = {
        {"@n14.2B", 14, 2, true, false},          {"N17.2", 17, 2, false, false},
        {"n-18.2", 18, 2, false, false},          {"N03", 3, 0, false, false},
        {"P(###) ###-####PB", 14, 0, true, true}, {"pPage <<<#p", 9, 0, false, true},
    };
    for (const auto& c : valid) {
        const auto p = Picture::parse(QString::fromLatin1(c.spec));
        ASSERT_TRUE(p.has_value()) << c.spec;
        EXPECT_EQ(p->width(), c.width) << c.spec;
        EXPECT_EQ(p->decimals(), c.decimals) << c.spec;
        EXPECT_EQ(p->blankWhenZero(), c.blankWhenZero) << c.spec;
        EXPECT_EQ(p->isPattern(), c.isPattern) << c.spec;
    }
    // Refused specs include a missing or zero width, text left over after the picture, an unknown
    // letter and a pattern that isn't closed. Nineteen digits are too many because
    // 9999999999999999999 is more than a signed 64-bit integer can hold.
    const char* invalid[] = {
        "",
        "@",
        "@@n5",
        "x14",
        "n",
        "nB",
        "n0",
        "n.2",
        "n14.",
        "n14,2",
        "n14.2X",
        "n14.2BB",
        "n14.2-",
        "n3.2", // no room for 0.00
        "n1000",
        "N011v2",
        "s30",
        "T4",
        "P###",
        "P###p", // closes only at the same letter
        "P###PX",
        "PP",                    // no digit
        "P###################P", // 19 digits
    };
    for (const char* spec : invalid)
        EXPECT_FALSE(Picture::parse(QString::fromLatin1(spec)).has_value()) << spec;
}

} // namespace
} // namespace qb
