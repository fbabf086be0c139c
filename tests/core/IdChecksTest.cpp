#include "core/checks/IdChecks.h"

#include "core/settings/Globals.h"

#include <QStringList> // MessageRecorder.h uses it without including it

#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(ValidateSinGst, LuhnOverExactlyNineDigits)
{
    struct Case {
        std::int64_t number;
        bool valid;
    } cases[] = {
        {0, true}, // no number
        {123456782, true},
        {123456789, false},
        {46454286, false}, // 046 454 286 typed with its leading zero lost: too short
        {99999999, false},
        {100000009, true},
        {999999998, true},
        {-1, false},
        {-123456782, false},
        {1234567890, false},
        // Ten digits whose first (or last) nine pass: a longer number is never cut to nine.
        {1234567820, false},
        {1123456782, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidateSinGst(c.number), c.valid) << c.number;
}

TEST(ValidateQuebecId, CheckDigitOfTheTenDigitNumberAndFourteenDigits)
{
    // Weights 4,3,2,7,6,5,4,3,2 on the first nine digits; the tenth is the check digit.
    struct Case {
        std::int64_t value;
        bool valid;
    } cases[] = {
        {0, true},               // no number
        {12345678920001, true},  // sum 174, r 9: check digit 2
        {12345678930001, false}, // wrong check digit
        {12345678929999, true},  // the file number is not checked
        {10010000010000, true},  // sum 11, r 0: check digit 1
        {10010000000000, false},
        {30000000001234, true}, // sum 12, r 1: check digit 0
        {30000000011234, false},
        {1234567850001, false},   // 0123456785 0001: right check digit, but thirteen digits
        {123456789200010, false}, // fifteen digits
        {-12345678920001, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidateQuebecId(c.value), c.valid) << c.value;
}

TEST(IdCheckMessages, ShownOnceOnFailureInTheLanguageInForce)
{
    test::MessageRecorder boxes;
    struct Case {
        Language language;
        bool quebec;
        std::int64_t number;
        const char16_t* title; // nullptr: no message
        const char16_t* text;
    } cases[] = {
        {Language::English, false, 0, nullptr, nullptr},
        {Language::English, false, 123456782, nullptr, nullptr},
        {Language::English, false, 123456789, u"SIN and GST validation",
         u"This number is not valid.|Use zero if you can't correct it."},
        {Language::French, false, 123456789, u"Validation du NAS et de la TPS",
         u"Ce numéro n'est pas valide.|Utilisez zéro si vous ne pouvez le corriger."},
        {Language::English, true, 0, nullptr, nullptr},
        {Language::English, true, 12345678930001, u"Quebec identification validation",
         u"This number is not valid.|Use zero if you can't correct it."},
        {Language::French, true, 12345678930001, u"L'identification au Québec",
         u"Ce numéro n'est pas valide.|Utilisez zéro si vous ne pouvez le corriger."},
    };
    for (const auto& c : cases) {
        G = Globals{};
        G.Language = c.language;
        boxes.clear();
        CatalogueSink toBoxes;
        const bool ok =
            c.quebec ? checkQuebecId(c.number, toBoxes) : checkSinGst(c.number, toBoxes);
        EXPECT_EQ(ok, c.title == nullptr) << c.number;
        if (!c.title) {
            EXPECT_TRUE(boxes.shown().empty()) << c.number;
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 1u) << c.number;
        const OwnMessage& m = boxes.shown()[0];
        EXPECT_EQ(m.title, QString::fromUtf16(c.title));
        EXPECT_EQ(m.text, QString::fromUtf16(c.text));
        EXPECT_EQ(m.icon, MessageIcon::Information);
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
        EXPECT_FALSE(m.questionBeep); // the exclamation sound
    }
}

} // namespace
} // namespace qb
