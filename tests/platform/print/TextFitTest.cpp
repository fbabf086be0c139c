// The fit rule: a text prints whole, in the form's smaller font, or cut at its box's edge; a
// number prints whole or not at all.
#include "platform/print/TextFit.h"
#include "platform/picture/Picture.h"
#include "platform/print/PrintFonts.h"

#include <gtest/gtest.h>

namespace qb::print {
namespace {

TEST(TextFit, WholeInItsFontElseInTheSmallerOneElseCutBetweenTwoCharacters)
{
    const QFont ten = printFont(Face::Mono, 10);
    const QFont nine = printFont(Face::Mono, 9);
    const QFont sans = printFont(Face::Sans, 10);
    // The box is measured rather than given as a number, so exactly 41 characters at 10 points
    // fill it whatever the font's metrics. At 9 points the same box takes 45 characters: 45 x 9 =
    // 405 is within 41 x 10 = 410, while 46 x 9 = 414 is not.
    const int chars41 = textWidth(ten, QString(41, u'0'));
    // Two UTF-16 units that show as one character. The accent case gives a box one unit short of
    // five letters, so four characters fit; they are five units, and a cut that counted units
    // would part the last letter from its accent.
    const QString e = QStringLiteral("e\u0301"); // an e and its combining accent
    const struct {
        const char* name;
        QString text;
        int width;
        QFont font;
        std::optional<QFont> smaller;
        QString shown;
        double points;
        bool whole;
    } cases[] = {
        {"fits", QString(41, u'A'), chars41, ten, nine, QString(41, u'A'), 10, true},
        {"trailing blanks take no room", QString(41, u'A') + QStringLiteral("    "), chars41, ten,
         std::nullopt, QString(41, u'A') + QStringLiteral("    "), 10, true},
        {"45 characters in the smaller font", QString(45, u'A'), chars41, ten, nine,
         QString(45, u'A'), 9, true},
        {"cut in the smaller font", QString(50, u'X'), chars41, ten, nine, QString(45, u'X'), 9,
         false},
        {"cut without a smaller font", QString(50, u'X'), chars41, ten, std::nullopt,
         QString(41, u'X'), 10, false},
        {"an accent stays with its letter", QString(3, u'A') + e + e,
         textWidth(ten, QString(5, u'A')) - 1, ten, std::nullopt, QString(3, u'A') + e, 10, false},
        {"nothing fits", QStringLiteral("WIDE"), 10, sans, std::nullopt, QString(), 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedText f = TextFit::of(c.text, c.width, c.font, c.smaller);
        EXPECT_EQ(f.text, c.shown);
        EXPECT_EQ(f.font.pointSizeF(), c.points);
        EXPECT_EQ(f.whole, c.whole);
        // Trimmed, because trailing blanks may run past the edge, as the second case lets them.
        EXPECT_LE(textWidth(f.font, f.text.trimmed()), c.width);
    }
}

TEST(TextFit, ANumberFitsItsPictureAndItsBoxWholeOrNotAtAll)
{
    const QFont ten = printFont(Face::Mono, 10);
    // Fourteen characters is exactly the length of both "999,999,999.99" and "-99,999,999.99". The
    // units are hundredths, so -12'345'678'901 would need the fifteen characters of
    // "-123,456,789.01".
    const int box14 = textWidth(ten, QString(14, u'0'));
    const Picture amount = *Picture::parse(u"@n14.2B");
    const Picture phone = *Picture::parse(u"P(###) ###-####PB");
    const struct {
        const char* name;
        const Picture& picture;
        std::int64_t units;
        int width;
        // nullopt means the number was refused; an empty string means it was accepted and prints
        // blank, as zero does here. The comparison keeps the two apart.
        std::optional<QString> shown;
    } cases[] = {
        {"widest negative", amount, -9'999'999'999, box14, QStringLiteral("-99,999,999.99")},
        {"too wide for the picture", amount, -12'345'678'901, box14, std::nullopt},
        {"largest amount", amount, 99'999'999'999, box14, QStringLiteral("999,999,999.99")},
        {"a narrower box", amount, 99'999'999'999, box14 - 100, std::nullopt},
        {"ten-digit telephone", phone, 6045550101, 5000, QStringLiteral("(604) 555-0101")},
        {"eleven-digit telephone", phone, 16045550101, 5000, std::nullopt},
        {"zero prints blank", amount, 0, box14, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextFit::number(c.picture, c.units, c.width, ten), c.shown);
    }
}

} // namespace
} // namespace qb::print
