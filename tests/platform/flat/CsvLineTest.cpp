/*
 * Checks the CSV splitter on fixed lines, where malformed quoting gives no value, and then joins
 * values and splits them back to prove that both halves agree on quoting.
 */
#include "platform/flat/CsvLine.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(CsvLine, SplitsQuotedAndPlainValues)
{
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

TEST(CsvLine, JoinedValuesSplitBack)
{
    const QStringList values{"Smith, Jr.", "say \"hi\"", "", "12.50", "\""};
    // One flag for each value: true puts quotes round it, even round an empty one, and false
    // leaves 12.50 bare.
    const QString line = joinCsvLine(values, {true, true, true, false, true});
    EXPECT_EQ(line, QStringLiteral("\"Smith, Jr.\",\"say \"\"hi\"\"\",\"\",12.50,\"\"\"\""));
    EXPECT_EQ(parseCsvLine(line), values);
}

} // namespace
} // namespace qb
