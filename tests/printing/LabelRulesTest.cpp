// The lines, tidying, centring, counts and sheet positions of the mailing labels.
#include "printing/labels/LabelCount.h"
#include "printing/labels/LabelLines.h"
#include "printing/labels/LabelSheet.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Texts fill the lines from the first one, and the lines not given stay empty: six({"A"}) is an A
// followed by empty lines. The index is not checked here, so a list must not hold more texts than
// a label has lines.
LabelLines six(std::initializer_list<const char*> texts)
{
    LabelLines l;
    std::size_t i = 0;
    for (const char* t : texts)
        l[i++] = QString::fromLatin1(t);
    return l;
}

// The three counts on the payer differ, so each expected number shows which count was taken.
TEST(LabelCount, PayerTakesTheLargestTickedCountPlusExtras)
{
    Payer p;
    p.NUMBERSLIPST5 = 12;
    p.NUMBERONFILE = 15;
    p.NUMBERSLIPSR3 = 20;
    // With r3 unticked, the first case takes the larger of 12 and 15 and adds 2 extras, giving 17;
    // the 20 is ignored. With all three ticked the result is 20, the largest count and not the
    // sum. With nothing ticked only the extras remain, so 3 extras give 3 labels and 0 give none.
    const struct {
        bool r3, t5, all;
        int extra;
        std::int64_t labels;
    } cases[] = {{false, true, true, 2, 17},
                 {false, true, false, 0, 12},
                 {true, true, true, 0, 20},
                 {false, false, false, 3, 3},
                 {false, false, false, 0, 0}};
    for (const auto& c : cases) {
        LabelChoices choices;
        choices.r3 = c.r3;
        choices.t5 = c.t5;
        choices.all = c.all;
        choices.extra = c.extra;
        EXPECT_EQ(payerLabelCount(p, choices), c.labels) << c.r3 << c.t5 << c.all << c.extra;
    }
}

TEST(LabelCount, RecipientGetsOneLabelWhenOfATickedKind)
{
    // A recipient with both kinds of slip and both kinds ticked still gets one label, not two. The
    // tick for all gives a label even when neither print flag is set, while r3 and t5 together
    // give none in that case.
    const struct {
        int printT5, printR3;
        bool r3, t5, all;
        int labels;
    } cases[] = {{1, 0, false, true, false, 1}, {0, 1, false, true, false, 0},
                 {1, 1, true, true, false, 1},  {0, 1, true, false, false, 1},
                 {0, 0, false, false, true, 1}, {0, 0, true, true, false, 0}};
    for (const auto& c : cases) {
        Recipient r;
        r.PRINT_T5 = static_cast<std::uint8_t>(c.printT5);
        r.PRINT_R3 = static_cast<std::uint8_t>(c.printR3);
        LabelChoices choices;
        choices.r3 = c.r3;
        choices.t5 = c.t5;
        choices.all = c.all;
        EXPECT_EQ(recipientLabelCount(r, choices), c.labels)
            << c.printT5 << c.printR3 << c.r3 << c.t5 << c.all;
    }
}

TEST(LabelLines, ForeignAddressesWithKnownAndUnknownCountries)
{
    // Province ZZ puts the postal code beside the city on the fifth line and leaves the sixth for
    // the country.
    Payer p;
    p.SLIPNAME_01 = QStringLiteral("North Trust");
    p.SLIPADDR_01 = QStringLiteral("1 Rue Haute");
    p.SLIPCITY = QStringLiteral("Lyon  ");
    p.SLIPPROV = QStringLiteral("ZZ");
    p.SLIPPCODE = QStringLiteral("69001");
    EXPECT_EQ(payerLabelLines(p, QStringLiteral("France")),
              six({"North Trust", "", "1 Rue Haute", "", "Lyon   69001", "France"}));
    // With no country name the payer's sixth line is empty; the postal code is not repeated there.
    EXPECT_EQ(payerLabelLines(p, QString())[5], QString());
    // Any country passed in is ignored once the province is QC: the fifth line becomes city and
    // province, and the postal code moves down to the sixth.
    p.SLIPPROV = QStringLiteral("QC");
    EXPECT_EQ(payerLabelLines(p, QStringLiteral("France"))[4], QStringLiteral("Lyon,  QC"));
    EXPECT_EQ(payerLabelLines(p, QStringLiteral("France"))[5], QStringLiteral("69001"));

    // A recipient's label differs from a payer's: for ZZ the postal code stands beside the city
    // and again on the sixth line, after the country.
    Recipient r;
    r.NAME_01 = QStringLiteral("Ann Lee");
    r.CITY = QStringLiteral("Paris");
    r.PROV = QStringLiteral("ZZ");
    r.PCODE = QStringLiteral("75001");
    // Blanks after the country name are dropped before the postal code is added, and with no
    // country the sixth line is the code alone, without a leading blank.
    const struct {
        std::optional<QString> country;
        const char* line5;
        const char* line6;
    } cases[] = {{QStringLiteral("France  "), "Paris   75001", "France 75001"},
                 {std::nullopt, "Paris   75001", "75001"}};
    for (const auto& c : cases) {
        const LabelLines l = recipientLabelLines(r, c.country);
        EXPECT_EQ(l[4], QString::fromLatin1(c.line5));
        EXPECT_EQ(l[5], QString::fromLatin1(c.line6));
    }
}

TEST(LabelLines, TidyingAndCentringForOneToSixLines)
{
    using Tops = std::array<int, 6>;
    using Shown = std::array<bool, 6>;
    // Lines are 150 apart from 50. Three lines leave room for three more, so they start half of
    // that lower, at 50 + 3 * 75 = 275; five start at 50 + 75 = 125. Four lines move down by one
    // whole line, which is done with an empty first line and unchanged tops. One or two lines stay
    // at the top. Hidden lines keep their usual tops, so the whole array can be compared.
    const struct {
        LabelLines raw;
        LabelLines placed;
        Tops top;
        Shown visible;
    } cases[] = {
        {six({"", "", "", "", "", "A"}),
         six({"A"}),
         {50, 200, 350, 500, 650, 800},
         {1, 1, 1, 1, 1, 1}},
        {six({"A", "", "", "", "B"}),
         six({"A", "B"}),
         {50, 200, 350, 500, 650, 800},
         {1, 1, 1, 1, 1, 1}},
        {six({"A", "", "B", "", "C"}),
         six({"A", "B", "C"}),
         {275, 425, 575, 500, 650, 800},
         {1, 1, 1, 0, 0, 0}},
        {six({"A", "", "B", "", "C", "D"}),
         six({"", "A", "B", "C", "D"}),
         {50, 200, 350, 500, 650, 800},
         {1, 1, 1, 1, 1, 1}},
        {six({"A", "B", "C", "", "D", "E"}),
         six({"A", "B", "C", "D", "E"}),
         {125, 275, 425, 575, 725, 800},
         {1, 1, 1, 1, 1, 0}},
        {six({"A", "B", "C", "D", "E", "F"}),
         six({"A", "B", "C", "D", "E", "F"}),
         {50, 200, 350, 500, 650, 800},
         {1, 1, 1, 1, 1, 1}},
        // Blank lines are lines of blanks too.
        {six({"  ", "A", " ", "B"}),
         six({"A", "B"}),
         {50, 200, 350, 500, 650, 800},
         {1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        // Tidying comes first because the placing depends on how many lines are left once the
        // blank ones are gone.
        const PlacedLabel p = PlacedLabel::of(tidyLabelLines(c.raw));
        EXPECT_EQ(p.lines, c.placed) << c.raw[0].toStdString() << "|" << c.raw[5].toStdString();
        EXPECT_EQ(p.top, c.top) << c.placed[0].toStdString();
        EXPECT_EQ(p.visible, c.visible) << c.placed[0].toStdString();
    }
}

TEST(LabelSheet, SkippedLabelsAndPositionsOnBothSheets)
{
    // Kind 1 has two labels across and 20 on a sheet, kind 2 three across and 30 on a sheet.
    const LabelSheet one = LabelSheet::of(1);
    const LabelSheet two = LabelSheet::of(2);
    EXPECT_EQ(LabelSheet::of(7).perSheet(), 20);
    // 5 used: the next label is the second of row 3.
    EXPECT_EQ(one.labelCorner(one.position(5)), one.origin + QPoint(4000, 2000));
    // Position 5 with three labels across is the third label of the second row: 5 % 3 = 2 columns
    // over and 5 / 3 = 1 row down.
    EXPECT_EQ(two.labelCorner(two.position(5)), two.origin + QPoint(2 * 2625, 1000));
    // A saved position wraps at the sheet size: 25 is 5 on the sheet of 20 but stays 25 on the
    // sheet of 30. Printing wraps too, so 18 + 7 = 25 ends at 5. The run of 4000000001 labels does
    // not fit in 32 bits and must still move 3 to 4, and 256 must give 16, not the 0 that a single
    // byte would hold.
    const struct {
        const LabelSheet* sheet;
        std::int64_t saved, printed;
        int start, after;
    } cases[] = {
        {&one, 5, 4, 5, 9},          {&one, 18, 7, 18, 5},       {&one, 25, 0, 5, 5},
        {&one, 0, 20, 0, 0},         {&two, 29, 1, 29, 0},       {&two, 25, 0, 25, 25},
        {&one, 3, 4000000001, 3, 4}, {&one, 255 + 1, 0, 16, 16},
    };
    for (const auto& c : cases) {
        const int start = c.sheet->position(c.saved);
        EXPECT_EQ(start, c.start) << c.saved;
        EXPECT_EQ(c.sheet->advanced(start, c.printed), c.after) << c.saved << "+" << c.printed;
    }
    // Label 20 of a run starts the next sheet at its first place.
    EXPECT_EQ(one.labelCorner(20), one.origin);
}

} // namespace
} // namespace qb
