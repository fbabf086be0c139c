/*
 * Checks the dividend boxes that computeDividends derives from the actual amounts in boxes 10 and
 * 24, to the cent. The function changes the recipient in place and returns nothing on success, or
 * a problem naming the field, the entry to correct and a message. One test covers rates, rounding
 * and the order of the steps, one the upper limit of the taxable amounts, and one the wording in
 * English and French. Expected amounts are written as text, so a failure shows both sums in
 * readable form.
 */
#include "records/recipients/ComputeDividends.h"

#include <gtest/gtest.h>

#include <limits>

namespace qb {
namespace {

// The text must be a valid amount, because the result of parse is dereferenced without a check.
Money m(const char* s)
{
    return *Money::parse(QString::fromLatin1(s));
}

std::string text(Money amount)
{
    return amount.toString().toStdString();
}

// Sets just the three fields the computation starts from; the result boxes keep their defaults
// until a test fills them.
Recipient recipient(const char* type, const char* actual10, const char* actual24)
{
    Recipient r;
    r.RCPTTYPE = QString::fromLatin1(type);
    r.DVDACTUAL_10 = m(actual10);
    r.DVDACTUAL_24 = m(actual24);
    return r;
}

// In 2009 box 11 is box 10 times 1.25 and box 25 is box 24 times 1.45; boxes 12 and 26 are credits
// on those stored results, and box B is their sum. With 1000.00 in both entries that gives
// 1250.00, 1450.00 and 2700.00. Box C does not follow box 25: 100.00 in box 24 gives 17.26 in
// 2009, 2011 and 2012, though box 25 is 145.00, 141.00 and 138.00. Type 3 gets zeros everywhere.
TEST(ComputeDividends, EachBoxToTheCentFromTheStoredEarlierBoxes)
{
    struct Case {
        const char* year;
        const char* type;
        const char* actual10;
        const char* actual24;
        const char* box11;
        const char* box12;
        const char* box25;
        const char* box26;
        const char* boxB;
        const char* boxC;
        const char* why;
    } cases[] = {
        {"2009", "1", "1000.00", "1000.00", "1250.00", "166.67", "1450.00", "275.00", "2700.00",
         "272.55", "worked example: 166.66625, 274.99975, 172.55 + 100.00"},
        {"2008", "1", "1000.00", "1000.00", "1250.00", "166.67", "1450.00", "275.00", "2700.00",
         "272.55", "2008 takes the 2009 rates"},
        {"", "1", "1000.00", "1000.00", "1250.00", "166.67", "1450.00", "275.00", "2700.00",
         "272.55", "a blank year takes the 2009 rates"},
        {"2013", "1", "0.00", "100.00", "0.00", "0.00", "145.00", "27.50", "145.00", "17.26",
         "an unlisted later year takes the 2009 rates"},
        {"2010", "1", "1000.00", "1000.00", "1250.00", "166.67", "1440.00", "258.80", "2690.00",
         "271.36", "2010 rates"},
        {"2011", "1", "1000.00", "1000.00", "1250.00", "166.67", "1410.00", "231.70", "2660.00",
         "272.55", "2011 rates"},
        {"2012", "1", "1000.00", "1000.00", "1250.00", "166.67", "1380.00", "207.30", "2630.00",
         "272.55", "2012 rates"},
        {"2010", "1", "0.00", "100.00", "0.00", "0.00", "144.00", "25.88", "144.00", "17.14",
         "25.879968; Quebec 17.136"},
        {"2011", "1", "0.00", "100.00", "0.00", "0.00", "141.00", "23.17", "141.00", "17.26",
         "23.171966; Quebec 17.255 as in 2009"},
        {"2012", "1", "0.00", "100.00", "0.00", "0.00", "138.00", "20.73", "138.00", "17.26",
         "20.729946; Quebec 17.255"},
        {"2009", "2", "1000.00", "1000.00", "1250.00", "166.67", "1450.00", "275.00", "2700.00",
         "272.55", "a joint account is computed"},
        {"2009", "4", "1000.00", "1000.00", "1250.00", "166.67", "1450.00", "275.00", "2700.00",
         "272.55", "a trust is computed like an individual"},
        {"2010", "5", "1000.00", "1000.00", "1250.00", "166.67", "1440.00", "258.80", "2690.00",
         "271.36", "a government is computed like an individual"},
        {"2009", "3", "500.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
         "a corporation gets zeros"},
        {"2010", "3", "1000.00", "1000.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
         "a corporation gets zeros in any year"},
        // Exact half cents, rounded away from zero where binary floating point (its product
        // lands just below the half) or banker's rounding gives the cent below.
        {"2009", "1", "0.18", "0.00", "0.23", "0.03", "0.00", "0.00", "0.23", "0.02",
         "box 11 0.225"},
        {"2009", "1", "-0.18", "0.00", "-0.23", "-0.03", "0.00", "0.00", "-0.23", "-0.02",
         "box 11 -0.225, away from zero"},
        {"2009", "1", "4000.00", "0.00", "5000.00", "666.67", "0.00", "0.00", "5000.00", "400.00",
         "box 12 666.665"},
        {"2009", "1", "0.00", "0.10", "0.00", "0.00", "0.15", "0.03", "0.15", "0.02",
         "box 25 0.145"},
        {"2011", "1", "0.00", "6.50", "0.00", "0.00", "9.17", "1.51", "9.17", "1.12",
         "box 25 9.165"},
        {"2012", "1", "0.00", "2.25", "0.00", "0.00", "3.11", "0.47", "3.11", "0.39",
         "box 25 3.105"},
        {"2009", "1", "0.00", "15862.07", "0.00", "0.00", "23000.00", "4362.07", "23000.00",
         "2737.00", "box 26 4362.065"},
        {"2009", "1", "0.00", "3500.00", "0.00", "0.00", "5075.00", "962.50", "5075.00", "603.93",
         "box C 603.925"},
        {"2010", "1", "0.00", "1718.75", "0.00", "0.00", "2475.00", "444.81", "2475.00", "294.53",
         "box C 294.525"},
        // A later box reads the earlier one as stored, not its unrounded product.
        {"2009", "1", "0.03", "0.00", "0.04", "0.01", "0.00", "0.00", "0.04", "0.00",
         "box 12 of 0.04 (0.0375 would give 0.00)"},
        {"2009", "1", "0.00", "1000.31", "0.00", "0.00", "1450.45", "275.09", "1450.45", "172.60",
         "box 26 of 1450.45 (1450.4495 would give 275.08)"},
        {"2010", "1", "0.00", "0.56", "0.00", "0.00", "0.81", "0.15", "0.81", "0.10",
         "box 26 of 0.81 (0.8064 would give 0.14)"},
        // Box C: the credit on box 24 is stored, then 10 % of box 10 is added unrounded.
        {"2010", "1", "0.05", "100.00", "0.06", "0.01", "144.00", "25.88", "144.06", "17.15",
         "17.14 + 0.005 (one rounding of 17.141 would give 17.14)"},
        {"2009", "1", "-0.05", "100.00", "-0.06", "-0.01", "145.00", "27.50", "144.94", "17.26",
         "17.26 - 0.005 (rounding -0.005 first would give 17.25)"},
    };
    for (const auto& c : cases) {
        Recipient r = recipient(c.type, c.actual10, c.actual24);
        // Stale results of an earlier computation are overwritten.
        r.DVDTAXABLE_11 = r.FEDDVDTAXCR_12 = r.DVDTAXABLE_25 = m("9.99");
        r.FEDDVDTAXCR_26 = r.DVDTAXABLEQUE = r.QUEDVDTAXCR = m("9.99");
        const auto problem = computeDividends(r, QString::fromLatin1(c.year), Language::English);
        SCOPED_TRACE(std::string(c.year) + " type " + c.type + ": " + c.why);
        EXPECT_FALSE(problem.has_value());
        EXPECT_EQ(text(r.DVDTAXABLE_11), c.box11);
        EXPECT_EQ(text(r.FEDDVDTAXCR_12), c.box12);
        EXPECT_EQ(text(r.DVDTAXABLE_25), c.box25);
        EXPECT_EQ(text(r.FEDDVDTAXCR_26), c.box26);
        EXPECT_EQ(text(r.DVDTAXABLEQUE), c.boxB);
        EXPECT_EQ(text(r.QUEDVDTAXCR), c.boxC);
        // The actual amounts are input only and must come out as they went in, also for a
        // corporation whose results are all zero.
        EXPECT_EQ(text(r.DVDACTUAL_10), c.actual10);
        EXPECT_EQ(text(r.DVDACTUAL_24), c.actual24);
    }
}

// The limit is 999,999,999.99 on either side of zero and applies to the amount after rounding:
// 799999999.99 times 1.25 is 999999999.9875, which is stored as 999999999.99 and fits, while one
// cent more gives 1000000000.00 and is refused. The largest 64-bit amount must be refused as well
// and not wrap around in the multiplication. If boxes 11 and 25 are both too large, box 11 is
// reported. Type 3 multiplies nothing, so 900000000.00 passes.
TEST(ComputeDividends, ATaxableAmountTooLargeForItsFieldIsRefusedAndNothingChanges)
{
    struct Case {
        const char* year;
        const char* type;
        Money actual10;
        Money actual24;
        // For box B the focus goes to the entry that adds more, regardless of sign. 500000000.00
        // and 300000000.00 become 625000000.00 and 435000000.00, so box 10 gets it; with the
        // entries swapped it is box 24. For -500000000.00 and -300000000.00 it is box 10 again.
        const char* refused; // the field named, or nullptr when every box fits
        const char* focus;   // when refused
        const char* boxB;    // when it fits
    } cases[] = {
        {"2009", "1", m("799999999.99"), Money(), nullptr, nullptr, "999999999.99"}, // .9875
        {"2009", "1", m("800000000.00"), Money(), "DVDTAXABLE_11", "EMP_DVDACTUAL_10", nullptr},
        {"2009", "1", m("-800000000.00"), Money(), "DVDTAXABLE_11", "EMP_DVDACTUAL_10", nullptr},
        {"2009", "1", Money::fromCents(std::numeric_limits<std::int64_t>::max()), Money(),
         "DVDTAXABLE_11", "EMP_DVDACTUAL_10", nullptr},
        {"2009", "1", Money(), m("689655172.41"), nullptr, nullptr, "999999999.99"}, // .9945
        {"2009", "1", Money(), m("689655172.42"), "DVDTAXABLE_25", "EMP_DVDACTUAL_24", nullptr},
        {"2009", "1", Money(), m("700000000.00"), "DVDTAXABLE_25", "EMP_DVDACTUAL_24", nullptr},
        {"2012", "1", Money(), m("700000000.00"), nullptr, nullptr, "966000000.00"}, // × 1.38
        {"2009", "1", m("800000000.00"), m("800000000.00"), "DVDTAXABLE_11", "EMP_DVDACTUAL_10",
         nullptr},
        // Box B adds the two taxable amounts, each of which fits.
        {"2009", "1", m("400000000.00"), m("344827586.20"), nullptr, nullptr, "999999999.99"},
        {"2009", "1", m("400000000.01"), m("344827586.20"), "DVDTAXABLEQUE", "EMP_DVDACTUAL_10",
         nullptr},
        {"2009", "1", m("500000000.00"), m("300000000.00"), "DVDTAXABLEQUE", "EMP_DVDACTUAL_10",
         nullptr},
        {"2009", "1", m("300000000.00"), m("500000000.00"), "DVDTAXABLEQUE", "EMP_DVDACTUAL_24",
         nullptr},
        {"2009", "1", m("-500000000.00"), m("-300000000.00"), "DVDTAXABLEQUE", "EMP_DVDACTUAL_10",
         nullptr},
        {"2009", "3", m("900000000.00"), m("900000000.00"), nullptr, nullptr, "0.00"},
    };
    for (const auto& c : cases) {
        Recipient r;
        r.RCPTTYPE = QString::fromLatin1(c.type);
        r.DVDACTUAL_10 = c.actual10;
        r.DVDACTUAL_24 = c.actual24;
        // Known values in all six result boxes show whether a refused computation has written any
        // of them.
        r.DVDTAXABLE_11 = r.FEDDVDTAXCR_12 = r.DVDTAXABLE_25 = m("1.00");
        r.FEDDVDTAXCR_26 = r.DVDTAXABLEQUE = r.QUEDVDTAXCR = m("1.00");
        const auto problem = computeDividends(r, QString::fromLatin1(c.year), Language::English);
        SCOPED_TRACE(std::string(c.year) + " " + text(c.actual10) + " " + text(c.actual24));
        if (!c.refused) {
            EXPECT_FALSE(problem.has_value());
            EXPECT_EQ(text(r.DVDTAXABLEQUE), c.boxB);
            // Leaves before the checks below, which would otherwise use the null field and focus
            // names of a case that fits.
            continue;
        }
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->field.toStdString(), c.refused);
        EXPECT_EQ(problem->focus.toStdString(), c.focus);
        // Exactly one entry is marked red, the one that gets the focus, even when box B is too
        // large because of both.
        EXPECT_EQ(problem->red, QStringList{QString::fromLatin1(c.focus)});
        // All six must still be 1.00, also when only the sum in box B is too large. Boxes 11 and
        // 25 fit in that case, so they may not be stored before the sum has been checked.
        for (const Money box : {r.DVDTAXABLE_11, r.FEDDVDTAXCR_12, r.DVDTAXABLE_25,
                                r.FEDDVDTAXCR_26, r.DVDTAXABLEQUE, r.QUEDVDTAXCR})
            EXPECT_EQ(text(box), "1.00");
        EXPECT_EQ(r.DVDACTUAL_10, c.actual10);
        EXPECT_EQ(r.DVDACTUAL_24, c.actual24);
    }
}

// Each of the three amounts that can be refused is asked for in both languages. 800000000.00 in
// box 10 is too much for box 11, 700000000.00 in box 24 for box 25, and 500000000.00 with
// 300000000.00 only for box B, at 1060000000.00. The French text also writes the limit its own
// way, with spaces and a decimal comma.
TEST(ComputeDividends, TheRefusalSaysWhichBoxAndItsLimitInTheLanguageAsked)
{
    struct Case {
        const char* actual10;
        const char* actual24;
        Language language;
        const char16_t* title;
        const char16_t* text;
    } cases[] = {
        {"800000000.00", "0.00", Language::English, u"ERROR requiring correction",
         u"Box 11, the taxable amount, would exceed 999,999,999.99.|Correct the actual amount."},
        {"800000000.00", "0.00", Language::French, u"ERREUR - Correction requise",
         u"La case 11, le montant imposable, dépasserait 999 999 999,99.|Corrigez le montant "
         u"réel."},
        {"0.00", "700000000.00", Language::English, u"ERROR requiring correction",
         u"Box 25, the taxable amount, would exceed 999,999,999.99.|Correct the actual amount."},
        {"0.00", "700000000.00", Language::French, u"ERREUR - Correction requise",
         u"La case 25, le montant imposable, dépasserait 999 999 999,99.|Corrigez le montant "
         u"réel."},
        {"500000000.00", "300000000.00", Language::English, u"ERROR requiring correction",
         u"Box B, the Quebec taxable amount, would exceed 999,999,999.99.|Correct the actual "
         u"amount."},
        {"500000000.00", "300000000.00", Language::French, u"ERREUR - Correction requise",
         u"La case B, le montant imposable du Québec, dépasserait 999 999 999,99.|Corrigez le "
         u"montant réel."},
    };
    for (const auto& c : cases) {
        Recipient r = recipient("1", c.actual10, c.actual24);
        const auto problem = computeDividends(r, QStringLiteral("2009"), c.language);
        // The problem is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->message.title, QString::fromUtf16(c.title));
        // The whole text is compared, including the bar between its two sentences, so any change
        // of wording has to be made here too.
        EXPECT_EQ(problem->message.text, QString::fromUtf16(c.text));
        EXPECT_EQ(problem->message.icon, MessageIcon::Exclamation);
        // The operator can only acknowledge the message; there is no choice to go on with an
        // amount that does not fit.
        EXPECT_EQ(problem->message.buttons, MessageButtons::Ok);
    }
}

} // namespace
} // namespace qb
