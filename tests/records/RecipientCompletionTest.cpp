/*
 * Runs the slip flag rule and the completion checks of recipients and payers on records held in
 * memory, without files or windows. Each test walks a table of cases: it fills a fresh record,
 * calls the function under test once and compares the reported problem and the fields the call
 * changed. The checks take the country lookup as a callback, so a small table here decides which
 * country ids are known. The order of the checks is part of what is tested, since only the first
 * failure is reported. The last test holds payer addresses to the recipient's province rule.
 */
#include "records/payers/PayerCompletionChecks.h"
#include "records/recipients/ApplySlipFlag.h"
#include "records/recipients/RecipientCompletionChecks.h"

#include "core/data/Lookup.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace qb {
namespace {

// The parse result is dereferenced at once, so the text must be a literal that Money::parse
// accepts.
Money m(const char* s)
{
    return *Money::parse(QString::fromLatin1(s));
}

using Amounts = std::vector<std::pair<Money Recipient::*, const char*>>;

// PRINT_T5 is expected to be 1 as soon as one counted amount is above zero, and 0 otherwise.
// Amounts are judged one by one, not summed: -100.00 beside 0.01 adds up to -99.99 and still makes
// a slip.
TEST(ApplySlipFlag, AFederalAmountAboveZeroMakesASlip)
{
    // In every row but "foreign tax alone", before is the opposite of expected, so a function that
    // left the flag as it found it would fail there. Pointers to members let one table set
    // different fields; fields a row does not list keep their default.
    struct Case {
        Amounts amounts;
        std::uint8_t before;
        std::uint8_t expected;
        const char* why;
    } cases[] = {
        {{}, 1, 0, "no amount"},
        {{{&Recipient::FOREIGNTAX, "100.00"}}, 0, 0, "foreign tax alone"},
        {{{&Recipient::DVDACTUAL_10, "-100.00"}}, 1, 0, "a negative amount"},
        {{{&Recipient::DVDACTUAL_10, "-100.00"}, {&Recipient::CDNINTEREST, "0.01"}},
         0,
         1,
         "a negative amount beside a positive one"},
        {{{&Recipient::DVDTAXABLE_11, "125.00"},
          {&Recipient::FEDDVDTAXCR_12, "16.67"},
          {&Recipient::DVDTAXABLE_25, "145.00"},
          {&Recipient::FEDDVDTAXCR_26, "27.50"},
          {&Recipient::DVDTAXABLEQUE, "270.00"},
          {&Recipient::QUEDVDTAXCR, "27.26"}},
         1,
         0,
         "computed amounts alone"},
        {{{&Recipient::DVDACTUAL_10, "0.01"}}, 0, 1, "box 10"},
        {{{&Recipient::DVDACTUAL_24, "0.01"}}, 0, 1, "box 24"},
        {{{&Recipient::CDNINTEREST, "0.01"}}, 0, 1, "interest"},
        {{{&Recipient::CDNOTHERINC, "0.01"}}, 0, 1, "other income"},
        {{{&Recipient::FOREIGNGROSS, "0.01"}}, 0, 1, "foreign income"},
        {{{&Recipient::CDNROYALTY, "0.01"}}, 0, 1, "royalties"},
        {{{&Recipient::CAPGAINS, "0.01"}}, 0, 1, "capital gains alone"},
        {{{&Recipient::ANNUITIES, "0.01"}}, 0, 1, "annuities"},
    };
    for (const auto& c : cases) {
        // Each row runs with the Quebec flag off and on, because applySlipFlag must leave PRINT_R3
        // as it was in both states.
        for (const std::uint8_t quebec : {std::uint8_t{0}, std::uint8_t{1}}) {
            Recipient r;
            for (const auto& [field, amount] : c.amounts)
                r.*field = m(amount);
            r.PRINT_T5 = c.before;
            r.PRINT_R3 = quebec;
            applySlipFlag(r);
            EXPECT_EQ(r.PRINT_T5, c.expected) << c.why;
            EXPECT_EQ(r.PRINT_R3, quebec) << c.why;
        }
    }
}

// A recipient that passes every check.
Recipient individual()
{
    // The type is not set here, so the default of Recipient applies, which the cases below treat
    // as an individual. Cases start from this record and break one thing, so a new check must also
    // pass on these values or unrelated cases will fail.
    Recipient r;
    // The number satisfies the Luhn check digit of a SIN: with every second digit doubled the sum
    // is 1+4+3+8+5+3+7+7+2 = 40, a multiple of 10. The cases that need a bad number use 123456789,
    // whose sum is 47.
    r.SIN_1 = 123456782;
    r.SURNAME_1 = QStringLiteral("Tremblay");
    r.GIVEN_1 = QStringLiteral("Marie");
    r.NAME_01 = QStringLiteral("Tremblay, Marie");
    return r;
}

// Passed to the checks as their country lookup. An id outside the table gives nullopt, which the
// tests below expect to end as Canada.
std::optional<QString> countryCode(std::int32_t id)
{
    static const std::map<std::int32_t, QString> codes = {
        {LookupId::CAN, QStringLiteral("CAN")},
        {LookupId::USA, QStringLiteral("USA")},
        {7, QStringLiteral("FRA")},
    };
    const auto it = codes.find(id);
    return it == codes.end() ? std::nullopt : std::optional<QString>(it->second);
}

TEST(RecipientCompletionChecks, TheFirstFailingCheckNamesItsFieldAndMessage)
{
    // What a failing check must report: the field, the entry that gets the focus, the entries
    // shown in red, and the message in both languages. The texts are UTF-16 literals because the
    // French ones hold accented letters, which fromLatin1 on a UTF-8 literal would garble.
    struct Expected {
        const char* field;
        const char* focus;
        QStringList red;
        const char16_t* englishTitle;
        const char16_t* englishText;
        const char16_t* frenchTitle;
        const char16_t* frenchText;
        MessageIcon icon;
    };
    constexpr auto error = u"ERROR requiring correction";
    constexpr auto erreur = u"ERREUR - Correction requise";
    const Expected foreignTax{"FOREIGNGROSS",
                              "EMP_FOREIGNGROSS",
                              {"EMP_FOREIGNGROSS", "EMP_FOREIGNTAX"},
                              error,
                              u"Foreign tax exceeds gross income",
                              erreur,
                              u"L'impôt excède les revenus étrangers.",
                              MessageIcon::Question};
    // The red entries are the five amounts that count towards the limit of three. Capital gains
    // are not among them, and a case below confirms that they do not count.
    const Expected threeAtMost{"CDNOTHERINC",
                               "EMP_CDNOTHERINC",
                               {"EMP_CDNOTHERINC", "EMP_FOREIGNGROSS", "EMP_FOREIGNTAX",
                                "EMP_CDNROYALTY", "EMP_ANNUITIES"},
                               error,
                               u"A maximum of three, please.",
                               erreur,
                               u"Un maximum de trois, SVP.",
                               MessageIcon::Question};
    const Expected province{"PROV",
                            "L_PROV",
                            {"L_PROV", "L_COUNTRY"},
                            error,
                            u"Mismatched province and country",
                            erreur,
                            u"Le province n'existe pas dans ce pays.",
                            MessageIcon::Question};
    // A bad number marks no entry red and uses the Information icon, unlike the three problems
    // above, which list red entries and use Question.
    const Expected sin1{"SIN_1",
                        "EMP_SIN_1",
                        {},
                        u"SIN and GST validation",
                        u"This number is not valid.|Use zero if you can't correct it.",
                        u"Validation du NAS et de la TPS",
                        u"Ce numéro n'est pas valide.|Utilisez zéro si vous ne pouvez le corriger.",
                        MessageIcon::Information};
    // Copied from sin1 so that both numbers are held to the same wording; only the field and the
    // focus differ.
    Expected sin2 = sin1;
    sin2.field = "SIN_2";
    sin2.focus = "EMP_SIN_2";
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything.
    // Values they need must be written inside them.
    struct Case {
        const char* why;
        void (*change)(Recipient&);
        const Expected* expected; // nullptr: passes
    } cases[] = {
        {"a plain individual", [](Recipient&) {}, nullptr},
        {"foreign tax above foreign income",
         [](Recipient& r) {
             // One cent over the gross income is enough to fail. The case with both amounts at
             // 50.00 marks the other side of the limit: equal passes.
             r.FOREIGNGROSS = m("50.00");
             r.FOREIGNTAX = m("50.01");
         },
         &foreignTax},
        {"foreign tax alone", [](Recipient& r) { r.FOREIGNTAX = m("0.01"); }, &foreignTax},
        {"foreign tax equal to foreign income",
         [](Recipient& r) { r.FOREIGNGROSS = r.FOREIGNTAX = m("50.00"); }, nullptr},
        {"four of the five other-information amounts",
         [](Recipient& r) {
             r.CDNOTHERINC = r.FOREIGNGROSS = r.CDNROYALTY = r.ANNUITIES = m("1.00");
         },
         &threeAtMost},
        {"four, foreign tax among them",
         [](Recipient& r) {
             // Foreign tax is the fourth amount here. It stays below the foreign income of 10.00
             // so that the foreign tax check passes and the count is reached.
             r.CDNOTHERINC = r.FOREIGNGROSS = r.CDNROYALTY = m("10.00");
             r.FOREIGNTAX = m("1.00");
         },
         &threeAtMost},
        {"three, and capital gains do not count",
         [](Recipient& r) {
             r.CDNOTHERINC = r.FOREIGNGROSS = r.ANNUITIES = r.CAPGAINS = m("1.00");
         },
         nullptr},
        {"three, and a negative amount does not count",
         [](Recipient& r) {
             // Three amounts above zero pass; the royalty of -1.00 would be the fourth if the
             // count took amounts other than zero instead of amounts above it.
             r.CDNOTHERINC = r.FOREIGNGROSS = r.ANNUITIES = m("1.00");
             r.CDNROYALTY = m("-1.00");
         },
         nullptr},
        {"ZZ in Canada",
         [](Recipient& r) {
             r.PROV = QStringLiteral("ZZ");
             r.COUNTRY_CODE = QStringLiteral("CAN");
         },
         &province},
        {"ZZ in the United States",
         [](Recipient& r) {
             // The id has to be set together with the code, because the code is replaced from the
             // id before the province is judged. With the code alone, this case would be tested as
             // Canada.
             r.PROV = QStringLiteral("ZZ");
             r.COUNTRY_CODE = QStringLiteral("USA");
             r.PDL_COUNTRY = LookupId::USA;
         },
         &province},
        {"ZZ elsewhere",
         [](Recipient& r) {
             r.PROV = QStringLiteral("ZZ");
             r.COUNTRY_CODE = QStringLiteral("FRA");
             r.PDL_COUNTRY = 7;
         },
         nullptr},
        {"an individual's SIN", [](Recipient& r) { r.SIN_1 = 123456789; }, &sin1},
        {"a joint account's first SIN",
         [](Recipient& r) {
             r.RCPTTYPE = QStringLiteral("2");
             r.SIN_1 = 123456789;
         },
         &sin1},
        {"a corporation's business number",
         [](Recipient& r) {
             r.RCPTTYPE = QStringLiteral("3");
             r.SIN_1 = 123456789;
         },
         &sin1},
        {"a corporation without a business number",
         [](Recipient& r) {
             // Zero stands for no number and passes, which is also what the error message tells
             // the user to enter.
             r.RCPTTYPE = QStringLiteral("3");
             r.SIN_1 = 0;
         },
         nullptr},
        {"a trust's number goes untested",
         [](Recipient& r) {
             r.RCPTTYPE = QStringLiteral("4");
             r.SIN_1 = 123456789;
         },
         nullptr},
        {"a government's number goes untested",
         [](Recipient& r) {
             r.RCPTTYPE = QStringLiteral("5");
             r.SIN_1 = 123456789;
         },
         nullptr},
        {"a joint account's second SIN",
         [](Recipient& r) {
             // SIN_1 keeps the valid number from individual(), so the checks get past the first
             // person and reach the second.
             r.RCPTTYPE = QStringLiteral("2");
             r.SIN_2 = 123456789;
         },
         &sin2},
        {"an individual's stale second SIN is cleared, not tested",
         [](Recipient& r) { r.SIN_2 = 123456789; }, nullptr},
        {"the foreign tax check comes first",
         [](Recipient& r) {
             // Every check fails at once here: tax of 1.00 on no foreign income, four counted
             // amounts with the tax among them, ZZ in Canada and a bad SIN. Each following case
             // repairs the leading fault, so the next check in the order becomes the one reported.
             r.FOREIGNTAX = m("1.00");
             r.CDNOTHERINC = r.CDNROYALTY = r.ANNUITIES = m("1.00");
             r.PROV = QStringLiteral("ZZ");
             r.SIN_1 = 123456789;
         },
         &foreignTax},
        {"then the other-information count",
         [](Recipient& r) {
             r.CDNOTHERINC = r.FOREIGNGROSS = r.CDNROYALTY = r.ANNUITIES = m("1.00");
             r.PROV = QStringLiteral("ZZ");
             r.SIN_1 = 123456789;
         },
         &threeAtMost},
        {"then the province",
         [](Recipient& r) {
             r.PROV = QStringLiteral("ZZ");
             r.SIN_1 = 123456789;
         },
         &province},
        {"then the first SIN before the second",
         [](Recipient& r) {
             r.RCPTTYPE = QStringLiteral("2");
             r.SIN_1 = 123456789;
             r.SIN_2 = 123456789;
         },
         &sin1},
    };
    for (const auto& c : cases) {
        for (const Language language : {Language::English, Language::French}) {
            // A new record for each language, since the checks change the recipient they are given
            // and a second pass over the same one would not start from the typed values.
            Recipient r = individual();
            c.change(r);
            const auto problem = recipientCompletionChecks(r, language, countryCode);
            SCOPED_TRACE(c.why);
            const Expected* e = c.expected;
            if (!e) {
                EXPECT_FALSE(problem.has_value());
                continue;
            }
            // Must be fatal: the lines below read through the optional, and an empty one cannot be
            // dereferenced.
            ASSERT_TRUE(problem.has_value());
            EXPECT_EQ(problem->field.toStdString(), e->field);
            EXPECT_EQ(problem->focus.toStdString(), e->focus);
            EXPECT_EQ(problem->red, e->red);
            const bool french = language == Language::French;
            EXPECT_EQ(problem->message.title,
                      QString::fromUtf16(french ? e->frenchTitle : e->englishTitle));
            EXPECT_EQ(problem->message.text,
                      QString::fromUtf16(french ? e->frenchText : e->englishText));
            EXPECT_EQ(problem->message.icon, e->icon);
            EXPECT_EQ(problem->message.buttons, MessageButtons::Ok);
        }
    }
}

// Clearing unused fields happens after the checks have passed. A passing type 1 loses the second
// person and QUEOTHERID, type 2 loses QUEOTHERID, and types 3, 4 and 5 lose both persons. When a
// check fails nothing of this is cleared, so the user does not lose typing while correcting.
TEST(RecipientCompletionChecks, PassingChecksClearWhatTheTypeDoesNotUseAndKeepTheNameLines)
{
    struct Case {
        const char* type;
        bool changeFails; // a failing check leaves every field as typed
        bool keepsFirstPerson;
        bool keepsSecondPerson;
        bool keepsQuebecId;
    } cases[] = {
        {"1", false, true, false, false}, {"2", false, true, true, false},
        {"3", false, false, false, true}, {"4", false, false, false, true},
        {"5", false, false, false, true}, {"3", true, true, true, true},
        {"1", true, true, true, true},
    };
    for (const auto& c : cases) {
        Recipient r;
        r.RCPTTYPE = QString::fromLatin1(c.type);
        r.SIN_1 = 123456782;
        r.SURNAME_1 = QStringLiteral("Tremblay");
        r.GIVEN_1 = QStringLiteral("Marie");
        r.INITIAL_1 = QStringLiteral("J");
        // Also satisfies the check digit (1 + 9 = 10), so the joint account passes its second SIN
        // test and the clearing can be observed.
        r.SIN_2 = 100000009;
        r.SURNAME_2 = QStringLiteral("Roy");
        r.GIVEN_2 = QStringLiteral("Paul");
        r.INITIAL_2 = QStringLiteral("K");
        r.QUEOTHERID = QStringLiteral("1234567890");
        // Name lines that the person fields would not rebuild.
        r.NAME_01 = QStringLiteral("Imported name");
        r.NAME_02 = QStringLiteral("Second line");
        // ZZ with the default country id is judged as Canada and refused, which gives a failure
        // unrelated to the fields being watched.
        if (c.changeFails)
            r.PROV = QStringLiteral("ZZ");
        const auto problem = recipientCompletionChecks(r, Language::English, countryCode);
        SCOPED_TRACE(std::string("type ") + c.type + (c.changeFails ? ", failing" : ""));
        EXPECT_EQ(problem.has_value(), c.changeFails);
        // The first number survives for every type, because types other than the individual and
        // the joint account keep their own number in the same field.
        EXPECT_EQ(r.SIN_1, 123456782);
        EXPECT_EQ(r.SURNAME_1.isEmpty(), !c.keepsFirstPerson);
        EXPECT_EQ(r.GIVEN_1.isEmpty(), !c.keepsFirstPerson);
        EXPECT_EQ(r.INITIAL_1.isEmpty(), !c.keepsFirstPerson);
        EXPECT_EQ(r.SIN_2, c.keepsSecondPerson ? 100000009 : 0);
        EXPECT_EQ(r.SURNAME_2.isEmpty(), !c.keepsSecondPerson);
        EXPECT_EQ(r.GIVEN_2.isEmpty(), !c.keepsSecondPerson);
        EXPECT_EQ(r.INITIAL_2.isEmpty(), !c.keepsSecondPerson);
        EXPECT_EQ(r.QUEOTHERID.isEmpty(), !c.keepsQuebecId);
        EXPECT_EQ(r.NAME_01, QStringLiteral("Imported name"));
        EXPECT_EQ(r.NAME_02, QStringLiteral("Second line"));
    }
}

// Three settings are made before the outcome is known: the slip flag, the country code with its
// id, and the data type. They hold even when a problem is returned, in contrast to the clearing of
// unused fields.
TEST(RecipientCompletionChecks, FlagCountryAndDataTypeAreSetWhetherOrNotACheckFails)
{
    struct Case {
        const char* why;
        bool fails;
        std::int32_t countryId;
        const char* code;
        std::int32_t id;
    } cases[] = {
        {"passing, country id of the United States", false, LookupId::USA, "USA", LookupId::USA},
        {"passing, unknown country id", false, 999, "CAN", LookupId::CAN},
        {"failing, country id of France", true, 7, "FRA", 7},
        {"failing, unknown country id", true, 0, "CAN", LookupId::CAN},
    };
    for (const auto& c : cases) {
        Recipient r = individual();
        r.DATATYPE = QStringLiteral("3"); // "Amended" in the list
        // Capital gains alone raise PRINT_T5 from 0 to 1, without adding to the limited amounts.
        r.CAPGAINS = m("10.00");
        r.PRINT_T5 = 0;
        r.PRINT_R3 = 1;
        r.PDL_COUNTRY = c.countryId;
        // A code that matches no country shows that the saved one comes from the id: id 7 gives
        // FRA, while the unknown ids 999 and 0 give CAN and move the id to Canada too.
        r.COUNTRY_CODE = QStringLiteral("XXX");
        if (c.fails)
            r.FOREIGNTAX = m("1.00");
        const auto problem = recipientCompletionChecks(r, Language::English, countryCode);
        SCOPED_TRACE(c.why);
        EXPECT_EQ(problem.has_value(), c.fails);
        EXPECT_EQ(r.PRINT_T5, 1);
        EXPECT_EQ(r.PRINT_R3, 1);
        EXPECT_EQ(r.COUNTRY_CODE.toStdString(), c.code);
        EXPECT_EQ(r.PDL_COUNTRY, c.id);
        EXPECT_EQ(r.DATATYPE, QStringLiteral("1"));
    }
}

// The id outranks the typed code. FRA with Canada's id becomes CAN and is refused, while CAN with
// id 7 becomes FRA and ZZ is accepted. A blank code with id 0, or an unknown id such as 999, falls
// back to Canada.
TEST(RecipientCompletionChecks, ProvinceZZIsJudgedWithTheCountryThatIsSaved)
{
    // The country code follows its id before the check, as it does for the payer's addresses.
    struct Case {
        const char* code;
        std::int32_t id;
        bool refused;
        const char* saved;
    } cases[] = {
        {"", 0, true, "CAN"},      {"FRA", LookupId::CAN, true, "CAN"},
        {"FRA", 999, true, "CAN"}, {"CAN", LookupId::CAN, true, "CAN"},
        {"FRA", 7, false, "FRA"},  {"CAN", 7, false, "FRA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.id));
        Recipient r = individual();
        r.PROV = QStringLiteral("ZZ");
        r.COUNTRY_CODE = QString::fromLatin1(c.code);
        r.PDL_COUNTRY = c.id;
        const auto problem = recipientCompletionChecks(r, Language::English, countryCode);
        ASSERT_EQ(problem.has_value(), c.refused);
        if (problem) {
            EXPECT_EQ(problem->message.text, QStringLiteral("Mismatched province and country"));
            EXPECT_EQ(problem->focus, QStringLiteral("L_PROV"));
        }
        EXPECT_EQ(r.COUNTRY_CODE.toStdString(), c.saved);
        // The payer's two addresses are judged by the same rule.
        for (const bool slip : {true, false}) {
            Payer p;
            (slip ? p.SLIPPROV : p.SUMPROV) = QStringLiteral("ZZ");
            (slip ? p.SLIPCOUNTRY_CODE : p.SUMCOUNTRY_CODE) = QString::fromLatin1(c.code);
            (slip ? p.PDL_SLIPCOUNTRY : p.PDL_SUMCOUNTRY) = c.id;
            const auto payerProblem = payerCompletionChecks(p, Language::English, countryCode);
            ASSERT_EQ(payerProblem.has_value(), c.refused) << (slip ? "slip" : "summary");
            if (payerProblem) {
                EXPECT_EQ(payerProblem->message.text,
                          QStringLiteral("Mismatched province and country"));
            }
        }
    }
}

} // namespace
} // namespace qb
