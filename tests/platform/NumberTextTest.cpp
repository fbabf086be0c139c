/*
 * Checks parseNumber, which turns entered text into a whole count of the format's smallest unit or
 * says why it can't. A table pairs texts with a NumberFormat, and one loop compares both the error
 * and the value. Blank text reads as zero without an error, while a refused text gives zero
 * together with one.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// With two decimals 10000000 becomes 1,000,000,000 units, ten digits for a field of nine, hence
// OutOfRange. Leading zeros don't count, so 0009999999.99 still fits.
TEST(NumberText, ReadsStrictlyWithinTheFieldsDigitsAndDecimals)
{
    const NumberFormat money9 = NumberFormat::ofDigits(9, 2); // up to 9,999,999.99
    const NumberFormat whole9 = NumberFormat::ofDigits(9);
    // The third argument takes the last two digits as the decimals, with no point typed:
    // 00000123450 gives 123450 units, or 1234.50, and 123.45 is refused as NotANumber.
    const NumberFormat implied11 = NumberFormat::ofDigits(11, 2, true);
    NumberFormat unsigned3 = NumberFormat::ofDigits(3);
    // With the minimum raised to zero, -1 is OutOfRange rather than a value.
    unsigned3.minimum = 0;
    struct Case {
        const char* text;
        // Refers to the formats declared above, which must outlive the table.
        const NumberFormat& format;
        std::int64_t value;
        NumberError error;
    } cases[] = {
        {"1234.50", money9, 123450, NumberError::None},
        {"1234", money9, 123400, NumberError::None},
        {"  -12.5 ", money9, -1250, NumberError::None},
        {"+.05", money9, 5, NumberError::None},
        {"7.", money9, 700, NumberError::None},
        {"", money9, 0, NumberError::None},
        {"      ", money9, 0, NumberError::None},
        {"0009999999.99", money9, 999999999, NumberError::None},
        {"10000000", money9, 0, NumberError::OutOfRange},
        {"-9999999.99", money9, -999999999, NumberError::None},
        {"-10000000.00", money9, 0, NumberError::OutOfRange},
        {"12.345", money9, 0, NumberError::TooManyDecimals},
        {"1.500", money9, 0, NumberError::TooManyDecimals},
        {"1,234.50", money9, 0, NumberError::NotANumber},
        {"12a", money9, 0, NumberError::NotANumber},
        {"1 2", money9, 0, NumberError::NotANumber},
        {"1.2.3", money9, 0, NumberError::NotANumber},
        {"- 5", money9, 0, NumberError::NotANumber},
        {"5-", money9, 0, NumberError::NotANumber},
        {"-", money9, 0, NumberError::NotANumber},
        {".", money9, 0, NumberError::NotANumber},
        {"123456789", whole9, 123456789, NumberError::None},
        {"1234567890", whole9, 0, NumberError::OutOfRange},
        {"1.0", whole9, 0, NumberError::TooManyDecimals},
        {"99999999999999999999999", whole9, 0, NumberError::OutOfRange},
        {"00000123450", implied11, 123450, NumberError::None},
        {"-0000012345", implied11, -12345, NumberError::None},
        {"123.45", implied11, 0, NumberError::NotANumber},
        {"999", unsigned3, 999, NumberError::None},
        {"-1", unsigned3, 0, NumberError::OutOfRange},
    };
    for (const auto& c : cases) {
        const ParsedNumber p = parseNumber(QString::fromLatin1(c.text), c.format);
        EXPECT_EQ(p.error, c.error) << '"' << c.text << '"';
        EXPECT_EQ(p.value, c.value) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace qb
