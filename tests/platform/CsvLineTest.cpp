/*
 * Checks that parseCsvLine splits a line into values, keeps commas inside quotes, reads a doubled
 * quote as one, and gives nullopt when a quote is left open or followed by more text.
 */
#include "platform/CsvLine.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(CsvLine, SplitsQuotedAndPlainValues)
{
    // A trailing comma adds an empty last value, and an empty line is one empty value.
    struct Case {
        const char* line;
        std::optional<QStringList> expected;
    } cases[] = {
        {"a,b,c", QStringList{"a", "b", "c"}},
        {"\"a,b\",c", QStringList{"a,b", "c"}},
        {"\"say \"\"hi\"\"\",", QStringList{"say \"hi\"", ""}},
        {"", QStringList{""}},
        {"\"open", std::nullopt},
        {"\"a\"b,c", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCsvLine(QString::fromLatin1(c.line)), c.expected) << c.line;
}

} // namespace
} // namespace qb
