/*
 * Checks the text order used for keys. compareKeyText gives -1, 0 or 1, passing over case and
 * trailing blanks and letting accents decide only when the base letters agree;
 * startsWithFirstLevel looks at base letters alone. The sort test hands the comparison to
 * std::sort to show the order a list ends up in.
 */
#include "platform/store/Collation.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace qb {
namespace {

TEST(Collation, ComparesCaseAndTrailingBlanksAwayButNotAccents)
{
    // "Émile" follows "Emile" by its accent alone, yet precedes "Eric" because m comes before r.
    // Likewise "Côté" follows "cote" but precedes the longer "Coter".
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int expected;
    } cases[] = {
        {u"Émile", u"émile", 0},   {u"Émile", u"Emile", 1}, {u"Emile", u"emile", 0},
        {u"Emile  ", u"EMILE", 0}, {u"Émile", u"Eric", -1}, // beside its base letter, not after "z"
        {u"zoé", u"Zoe", 1},       {u"Ab", u"abc", -1},     {u"", u"   ", 0},
        {u"Côté", u"cote", 1},     {u"Côté", u"Coter", -1},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        EXPECT_EQ(compareKeyText(a, b), c.expected) << a.toStdString() << " / " << b.toStdString();
        // Swapping the arguments must flip the sign, or a sort could not rely on the comparison.
        EXPECT_EQ(compareKeyText(b, a), -c.expected) << a.toStdString() << " / " << b.toStdString();
    }
}

TEST(Collation, SortsAccentedNamesBesideTheirBaseLetter)
{
    QStringList names{QString::fromUtf16(u"Fred"), QString::fromUtf16(u"Émile"),
                      QString::fromUtf16(u"Zed"),  QString::fromUtf16(u"Emile"),
                      QString::fromUtf16(u"Eric"), QString::fromUtf16(u"Égypte")};
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareKeyText(a, b) < 0; });
    EXPECT_EQ(names.join(u','), QString::fromUtf16(u"Égypte,Emile,Émile,Eric,Fred,Zed"));
}

TEST(Collation, FirstLevelPrefixIgnoresCaseAndAccents)
{
    EXPECT_TRUE(startsWithFirstLevel(u"Égypte", u"e"));
    EXPECT_TRUE(startsWithFirstLevel(u"Espagne", u"ES"));
    // É matches the "e", but g is not s.
    EXPECT_FALSE(startsWithFirstLevel(u"Égypte", u"es"));
    EXPECT_TRUE(startsWithFirstLevel(u"Québec", u"quebe"));
}

} // namespace
} // namespace qb
