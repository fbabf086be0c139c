/*
 * Pins down how a recipient and a payer record are turned into the texts, codes and flags of a T5
 * slip. Nearly all the tests build records by hand, pass them through T5SlipView::make with a
 * small country lookup, and compare the resulting view with a table of cases. They cover the
 * choice of other-information amounts, the layout of the two address blocks, the wide interest
 * format, the codes, the small print for long names and the filled test slip. No data file or
 * printer is involved.
 */
#include "printing/slips/T5SlipView.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace qb {
namespace {

using Lines6 = std::array<QString, 6>;
using Lines5 = std::array<QString, 5>;

Money cents(std::int64_t c)
{
    return Money::fromCents(c);
}

// The lookup file of the tests knows one country.
QString country(std::int32_t id)
{
    // An unknown id gives an empty name, which the address blocks must leave out without a gap.
    return id == 77 ? QStringLiteral("FRANCE") : QString();
}

// The default payer is blank, for tests that look only at the recipient's side.
T5SlipView view(const Recipient& r, const Payer& p = Payer{})
{
    return T5SlipView::make(r, p, country);
}

// The amounts are tried in the order of their box numbers, 14, 15, 16, 17, 19, not by size. With
// 100, 0, 300, 400 and 500 the slots go to 14, 16 and 17, and the 500 of box 19 makes the slip
// incomplete.
TEST(T5SlipView, OtherInformationTakesTheFirstThreeAmountsAboveZero)
{
    struct Case {
        std::int64_t b14, b15, b16, b17, b19;
        std::vector<std::pair<int, std::int64_t>> taken;
        bool complete;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, {}, true},
        {0, 0, 0, 0, 500, {{19, 500}}, true},
        {100, 0, 300, 400, 0, {{14, 100}, {16, 300}, {17, 400}}, true},
        // A fourth amount has no slot; the job tells about it before printing.
        {100, 0, 300, 400, 500, {{14, 100}, {16, 300}, {17, 400}}, false},
        {100, 200, 300, 400, 500, {{14, 100}, {15, 200}, {16, 300}}, false},
        // A negative amount takes no slot and cannot be shown.
        {0, -200, 300, 0, 0, {{16, 300}}, false},
    };
    for (const Case& c : cases) {
        Recipient r;
        r.CDNOTHERINC = cents(c.b14);
        r.FOREIGNGROSS = cents(c.b15);
        r.FOREIGNTAX = cents(c.b16);
        r.CDNROYALTY = cents(c.b17);
        r.ANNUITIES = cents(c.b19);
        const T5SlipView v = view(r);
        // Slots beyond the taken ones stay value-initialized, so the comparison also proves that
        // unused slots are left blank.
        std::array<T5SlipView::OtherSlot, 3> expected{};
        for (std::size_t i = 0; i < c.taken.size(); ++i)
            expected[i] = {c.taken[i].first, cents(c.taken[i].second)};
        EXPECT_EQ(v.other, expected) << c.b14 << ' ' << c.b15 << ' ' << c.b16;
        EXPECT_EQ(v.otherComplete, c.complete) << c.b14 << ' ' << c.b15 << ' ' << c.b16;
    }
}

// The default country, 4, gets the domestic layout: province after the city and the postal code on
// a line of its own. Pass 77 for a foreign country the lookup knows and 999 for one it does not.
Recipient addressed(const char* n1, const char* n2, const char* a1, const char* a2,
                    const char* city, const char* prov, const char* pcode, std::int32_t country = 4)
{
    Recipient r;
    r.NAME_01 = QString::fromUtf8(n1);
    r.NAME_02 = QString::fromUtf8(n2);
    r.ADDR_01 = QString::fromUtf8(a1);
    r.ADDR_02 = QString::fromUtf8(a2);
    r.CITY = QString::fromUtf8(city);
    r.PROV = QString::fromUtf8(prov);
    r.PCODE = QString::fromUtf8(pcode);
    r.PDL_COUNTRY = country;
    return r;
}

// Blank lines are closed up first, and the number of lines left decides the start: five or six
// begin at the top, four or fewer one line lower under a line holding a single space. ANN, 1 MAIN,
// the city and the postal code make four, so ANN moves to the second line. Blanks after the city
// name are dropped before the comma, and a foreign address shows no province.
TEST(T5SlipView, RecipientBlockSqueezesBlankLinesAndStartsShortBlocksOneLineLower)
{
    struct Case {
        Recipient r;
        Lines6 lines;
    };
    const Case cases[] = {
        {addressed("ANN", "BOB", "1 MAIN", "APT 2", "VICTORIA  ", "BC", "V8V 1A1"),
         {"ANN", "BOB", "1 MAIN", "APT 2", "VICTORIA,  BC", "V8V 1A1"}},
        {addressed("ANN", "", "1 MAIN", "", "VICTORIA", "BC", "V8V 1A1"),
         {" ", "ANN", "1 MAIN", "VICTORIA,  BC", "V8V 1A1", ""}},
        {addressed("ANN", "BOB", "1 MAIN", "", "VICTORIA", "BC", ""),
         {" ", "ANN", "BOB", "1 MAIN", "VICTORIA,  BC", ""}},
        {addressed("ANN", "BOB", "", "APT 2", "VICTORIA", "BC", "V8V 1A1"),
         {"ANN", "BOB", "APT 2", "VICTORIA,  BC", "V8V 1A1", ""}},
        {addressed("", "", "", "", "VICTORIA", "BC", ""), {" ", "VICTORIA,  BC", "", "", "", ""}},
        // Outside Canada and the United States the postal code joins the city and the
        // country's name follows, when the lookup file knows it.
        {addressed("ANN", "BOB", "1 RUE", "", "PARIS", "ZZ", "75001", 77),
         {"ANN", "BOB", "1 RUE", "PARIS,  75001", "FRANCE", ""}},
        {addressed("ANN", "", "1 RUE", "", "PARIS", "ZZ", "75001", 999),
         {" ", "ANN", "1 RUE", "PARIS,  75001", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view(c.r).recipient, c.lines)
            << c.r.NAME_01.toStdString() << '/' << c.r.ADDR_02.toStdString();
}

// The expected block is built here independently of the view, for all 32 ways to fill two names,
// two address lines and the postal code; the city is always there. Mask 5 sets bits 0 and 2, which
// gives N1, A1 and the city: three lines, so they stand at indexes 1 to 3. Mask 23 gives five
// lines, which start at index 0.
TEST(T5SlipView, EveryCombinationOfFilledLinesKeepsTheirOrderWithNoGap)
{
    for (int mask = 0; mask < 32; ++mask) {
        const auto on = [mask](int bit, const char* s) { return (mask >> bit) & 1 ? s : ""; };
        const Recipient r = addressed(on(0, "N1"), on(1, "N2"), on(2, "A1"), on(3, "A2"), "CITY",
                                      "ON", on(4, "PC"));
        QStringList filled;
        for (const QString& s : {r.NAME_01, r.NAME_02, r.ADDR_01, r.ADDR_02})
            if (!s.isEmpty())
                filled.push_back(s);
        filled.push_back(QStringLiteral("CITY,  ON"));
        if (!r.PCODE.isEmpty())
            filled.push_back(r.PCODE);
        const Lines6 lines = view(r).recipient;
        // Blocks that leave lines 5 and 6 blank start one line lower.
        const int first = filled.size() <= 4 ? 1 : 0;
        for (int i = 0; i < 6; ++i) {
            const int at = i - first;
            // The test for the blank first line has to come first: there the index into filled
            // would be -1.
            const QString expected = i < first            ? QStringLiteral(" ")
                                     : at < filled.size() ? filled[at]
                                                          : QString();
            EXPECT_EQ(lines[std::size_t(i)], expected) << "mask " << mask << " line " << i;
        }
    }
}

Payer payerAt(const char* n1, const char* n2, const char* a1, const char* a2, const char* city,
              const char* prov, const char* pcode, std::int32_t country = 4)
{
    Payer p;
    p.SLIPNAME_01 = QString::fromUtf8(n1);
    p.SLIPNAME_02 = QString::fromUtf8(n2);
    p.SLIPADDR_01 = QString::fromUtf8(a1);
    p.SLIPADDR_02 = QString::fromUtf8(a2);
    p.SLIPCITY = QString::fromUtf8(city);
    p.SLIPPROV = QString::fromUtf8(prov);
    p.SLIPPCODE = QString::fromUtf8(pcode);
    p.PDL_SLIPCOUNTRY = country;
    return p;
}

// The payer block has one line less than the recipient block and starts at the top even when it is
// short. Only a block of six lines has to give something up: a domestic one moves the postal code
// up to the city, a foreign one drops the second name. With country 999 there is no country line,
// so five lines are left and TRUST stays.
TEST(T5SlipView, PayerBlockFitsFiveLines)
{
    struct Case {
        Payer p;
        Lines5 lines;
    };
    const Case cases[] = {
        // Six full lines: the postal code joins the city line.
        {payerAt("ACME", "TRUST", "1 BAY", "FLOOR 2", "TORONTO ", "ON", "M5J 2N8"),
         {"ACME", "TRUST", "1 BAY", "FLOOR 2", "TORONTO,  ON  M5J 2N8"}},
        {payerAt("ACME", "", "1 BAY", "", "TORONTO", "ON", "M5J 2N8"),
         {"ACME", "1 BAY", "TORONTO,  ON", "M5J 2N8", ""}},
        // A foreign payer with six full lines loses its second name line to the country.
        {payerAt("ACME", "TRUST", "1 RUE", "ETAGE 2", "PARIS", "ZZ", "75001", 77),
         {"ACME", "1 RUE", "ETAGE 2", "PARIS,  75001", "FRANCE"}},
        {payerAt("ACME", "", "1 RUE", "", "PARIS", "ZZ", "75001", 77),
         {"ACME", "1 RUE", "PARIS,  75001", "FRANCE", ""}},
        {payerAt("ACME", "TRUST", "1 RUE", "ETAGE 2", "PARIS", "ZZ", "75001", 999),
         {"ACME", "TRUST", "1 RUE", "ETAGE 2", "PARIS,  75001"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view(Recipient{}, c.p).payer, c.lines) << c.p.SLIPNAME_02.toStdString();
}

// The switch lies between 999,999,999.99, which takes 14 characters with its commas, and
// 1,000,000,000.00, which takes 16. Flag and picture must change together at that cent.
TEST(T5SlipView, InterestAboveTheLargestSixByteAmountPrintsWide)
{
    const struct {
        std::int64_t cents;
        bool wide;
        const char* picture;
    } cases[] = {{99'999'999'999, false, "@n14.2B"}, {100'000'000'000, true, "@n17.2B"}};
    for (const auto& c : cases) {
        Recipient r;
        r.CDNINTEREST = cents(c.cents);
        const T5SlipView v = view(r);
        EXPECT_EQ(v.wideInterest, c.wide) << c.cents;
        EXPECT_EQ(v.interestPicture, QString::fromLatin1(c.picture)) << c.cents;
    }
}

// Three independent choices, each tested from a record with only that field set. A recipient type
// of 1, 2 or blank groups the number as 3-3-3 digits, while 3, 4 and 5 group it as 5-4. Data types
// other than 2 and 3 fall back to the report code O. The currency is shown for USD but not for
// CAD.
TEST(T5SlipView, CodesFollowTheRecipientAndPayer)
{
    const struct {
        const char* type;
        const char* picture;
    } types[] = {{"1", "@P###-###-###PB"}, {"2", "@P###-###-###PB"}, {" ", "@P###-###-###PB"},
                 {"3", "@P##### ####PB"},  {"4", "@P##### ####PB"},  {"5", "@P##### ####PB"}};
    for (const auto& t : types) {
        Recipient r;
        r.RCPTTYPE = QString::fromLatin1(t.type);
        EXPECT_EQ(view(r).identificationPicture, QString::fromLatin1(t.picture)) << t.type;
    }
    const struct {
        const char* dataType;
        const char* code;
    } codes[] = {{"1", "O"}, {"2", "A"}, {"3", "C"}, {"4", "O"}, {"", "O"}};
    for (const auto& c : codes) {
        Recipient r;
        r.DATATYPE = QString::fromLatin1(c.dataType);
        EXPECT_EQ(view(r).reportCode, QString::fromLatin1(c.code)) << c.dataType;
    }
    const struct {
        const char* currency;
        bool shown;
    } currencies[] = {{"CAD", false}, {"USD", true}};
    for (const auto& c : currencies) {
        Payer p;
        p.CURRENCY_CODE = QString::fromLatin1(c.currency);
        EXPECT_EQ(view(Recipient{}, p).showCurrency, c.shown) << c.currency;
    }
}

// A name line of 38 characters keeps the normal size and one of 39 does not. The two lines are not
// treated alike: a long first line shrinks only itself, a long second line shrinks both, so 10 and
// 39 make both small.
TEST(T5SlipView, LongNameLinesPrintSmaller)
{
    const struct {
        int line1, line2;
        bool small1, small2;
    } cases[] = {
        {38, 0, false, false},  {39, 0, true, false}, {45, 0, true, false},
        {38, 38, false, false}, {10, 39, true, true}, {45, 45, true, true},
    };
    for (const auto& c : cases) {
        Recipient r = addressed("", "", "1 MAIN", "APT 2", "VICTORIA", "BC", "V8V 1A1");
        r.NAME_01 = QString(c.line1, u'A');
        r.NAME_02 = QString(c.line2, u'B');
        // A length of 0 stands for a short second name. Left blank, it would be closed up and the
        // street would move to the second line.
        if (c.line2 == 0)
            r.NAME_02 = QStringLiteral("B");
        const T5SlipView v = view(r);
        EXPECT_EQ(v.smallNameLine1, c.small1) << c.line1 << '/' << c.line2;
        EXPECT_EQ(v.smallNameLine2, c.small2) << c.line1 << '/' << c.line2;
    }
}

// The test slip is made from an ordinary view, whose values are replaced by the widest ones so
// that the alignment of the form can be judged.
TEST(T5SlipView, TheTestSlipFillsEveryValueAndKeepsTheRowsCodes)
{
    Recipient r;
    r.RCPTTYPE = QStringLiteral("3");
    r.DATATYPE = QStringLiteral("2");
    const T5SlipView v = T5SlipView::test(view(r));
    EXPECT_EQ(v.recipient[5], QString(50, u'X'));
    EXPECT_EQ(v.payer[4], QString(50, u'X'));
    EXPECT_EQ(v.box10, cents(99'999'999'999));
    EXPECT_EQ(v.box13, cents(999'999'999'999));
    // Follows from the test value of box 13, 9,999,999,999.99, although the row itself has no
    // interest.
    EXPECT_TRUE(v.wideInterest);
    EXPECT_EQ(v.other[2], (T5SlipView::OtherSlot{99, cents(999'999'999)}));
    EXPECT_EQ(v.year, QStringLiteral("9999"));
    EXPECT_EQ(v.recipientType, QStringLiteral("9"));
    EXPECT_EQ(v.identification, 999999999);
    EXPECT_TRUE(v.showCurrency);
    EXPECT_EQ(v.account, QString(12, u'X'));
    // The report code and the number's picture stay as the row set them.
    EXPECT_EQ(v.reportCode, QStringLiteral("A"));
    // The picture still follows type 3 of the row, although the recipient type shown is now 9.
    EXPECT_EQ(v.identificationPicture, QStringLiteral("@P##### ####PB"));
}

} // namespace
} // namespace qb
