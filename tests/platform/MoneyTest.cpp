/*
 * Checks money held in whole cents: parsing, multiplying by a rate, rounding, printing, digit
 * limits and overflow. Multiplying a Money by a Rate gives an Exact, which keeps fractions of a
 * cent until toMoney() rounds to the nearest cent, with half a cent going away from zero. The
 * helpers m and r turn literals into values, and the rounding cases share one parameterised body.
 */
#include "platform/Money.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// The literal must be one that parse accepts, because the optional is dereferenced without a
// check.
Money m(const char* s)
{
    return *Money::parse(QString::fromLatin1(s));
}

Rate r(const char* s)
{
    return *Rate::parse(QString::fromLatin1(s));
}

struct ProductCase {
    const char* amount;
    const char* rate;
    int divideByPowerOfTen;
    const char* expected;
};

class MoneyProduct : public ::testing::TestWithParam<ProductCase> {};

TEST_P(MoneyProduct, RoundsHalfACentAwayFromZeroWhenStored)
{
    const auto& c = GetParam();
    // The division comes before the rounding, so a percentage keeps its fraction: 1250.00 times
    // 13.3333 is 16666.625, two powers of ten down is 166.66625, stored as 166.67.
    const Money got = (m(c.amount) * r(c.rate)).dividedByPowerOfTen(c.divideByPowerOfTen).toMoney();
    EXPECT_EQ(got.toString().toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyProduct,
    ::testing::Values(ProductCase{"0.30", "1.45", 0, "0.44"},         // 0.435
                      ProductCase{"1250.00", "13.3333", 2, "166.67"}, // 166.66625
                      ProductCase{"-0.30", "1.45", 0, "-0.44"},       // away from zero
                      ProductCase{"0.10", "1.45", 0, "0.15"},         // 0.145
                      ProductCase{"0.01", "0.4999", 0, "0.00"},       // 0.004999
                      ProductCase{"999999999.99", "1.45", 0, "1449999999.99"},
                      ProductCase{"100.00", "11", 2, "11.00"},
                      ProductCase{"3.33", "0.5", 0, "1.67"})); // 1.665

TEST(Money, UnroundedProductsAreAddedBeforeRounding)
{
    // 0.005 + 0.005 rounds to 0.01 once; rounding each first would give 0.02.
    const Exact a = m("0.01") * r("0.5");
    EXPECT_EQ((a + a).toMoney(), m("0.01"));
    EXPECT_EQ(a.toMoney() + a.toMoney(), m("0.02"));
}

TEST(Money, ParsesAndPrints)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> cents;
    } cases[] = {
        {"1,250.00", 125000},       {"1250", 125000},
        {" 12.3 ", 1230},           {"-0.05", -5},
        {"0.005", std::nullopt},    {"1.2.3", std::nullopt},
        {"abc", std::nullopt},      {"", std::nullopt},
        {"-", std::nullopt},        {"99999999999.99", 9999999999999},
        {"1,25", std::nullopt},     {"12,34,567", std::nullopt},
        {"1234,567", std::nullopt}, {"1,234,567.89", 123456789},
        {"1,234.5", 123450},        {"1,2345", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = Money::parse(QString::fromLatin1(c.text));
        // A mismatch ends the test here, so c.cents is never dereferenced while empty below.
        ASSERT_EQ(got.has_value(), c.cents.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->cents(), *c.cents) << c.text;
        }
    }
    EXPECT_EQ(m("-1234567.05").toGroupedString().toStdString(), "-1,234,567.05");
    EXPECT_EQ(m("0.5").toString().toStdString(), "0.50");
}

TEST(Money, BoundsFollowTheFieldWidths)
{
    // The limit counts the two decimals: 999999999.99 has nine digits and two, eleven together,
    // and one cent more needs twelve.
    EXPECT_TRUE(m("999999999.99").fitsDigits(11));
    EXPECT_FALSE(m("1000000000.00").fitsDigits(11));
    EXPECT_TRUE(m("99999999999.99").fitsDigits(13));
    EXPECT_FALSE(m("-1000000000.00").fitsDigits(11));
}

TEST(Money, TotalsAreExactAndOverflowIsAnError)
{
    Money total;
    for (int i = 0; i < 100000; ++i)
        total += m("99999999999.99");
    // This is 100,000 times 9,999,999,999,999 cents, a total beyond 2^53, where a double no longer
    // holds every whole cent.
    EXPECT_EQ(total.cents(), 999999999999900000LL);
    EXPECT_THROW(Money::fromCents(INT64_MAX) + Money::fromCents(1), std::overflow_error);
}

} // namespace
} // namespace qb
