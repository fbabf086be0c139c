/*
 * Checks that FnFormatToday renders a date as day, abbreviated month and year in the given
 * language, inside a fixed width of 20 characters.
 */
#include "core/text/FnFormatToday.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(FormatToday, DayMonthAbbreviationAndYearInTheLanguage)
{
    struct Case {
        QDate date;
        Language language;
        const char16_t* expected;
    } cases[] = {
        {QDate(2010, 3, 5), Language::English, u"5 Mar 2010"},
        {QDate(2010, 3, 5), Language::French, u"5 Mars 2010"},
        {QDate(2010, 8, 1), Language::English, u"1 Aug 2010"},
        {QDate(2010, 8, 1), Language::French, u"1 Août 2010"},
        {QDate(2009, 12, 31), Language::French, u"31 Déc 2009"},
        {QDate(2010, 6, 15), Language::French, u"15 Juin 2010"},
        {QDate(2010, 2, 28), Language::French, u"28 Fév 2010"},
    };
    for (const auto& c : cases) {
        const QString got = FnFormatToday(c.language, c.date);
        // The result is padded: "5 Mar 2010" has 10 characters, so 10 blanks fill the rest, and
        // trimmed() drops them before the text is compared.
        EXPECT_EQ(got.size(), 20);
        EXPECT_EQ(got.trimmed(), QString::fromUtf16(c.expected));
    }
}

} // namespace
} // namespace qb
