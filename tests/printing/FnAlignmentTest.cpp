/*
 * Operates the alignment dialog through its named fields and buttons, and checks the
 * nine-character reply that is left once it closes. The two fields are read when a button is
 * pressed, and the button decides the mode digit or a cancel. Escape and the close box must give
 * the same reply as Cancel, even with a change entered.
 */
#include "printing/dialogs/FnAlignment.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

struct ReplyCase {
    const char* x; // typed into the fields; nullptr leaves 0.00
    const char* y;
    const char* button;
    const char* reply;
};

// The buttons' replies: mode digit and the two change codes; typed values outside -1.00..1.00
// are refused by the fields.
TEST(FnAlignment, ButtonsReplyWithModeAndChangeCodes)
{
    // Each code is 3000 plus the change in thousandths: 0.25 gives 3250, -0.10 gives 2900, and the
    // ends -1.00 and 1.00 give 2000 and 4000. The refused 5 and -7 leave both codes at 3000. The
    // cancel reply is padded with blanks to the same nine characters.
    const ReplyCase cases[] = {
        {"0.25", "-0.10", "BTNALIGN", "032502900"},  {"0.25", "-0.10", "BTNPRINT", "132502900"},
        {nullptr, nullptr, "BTNPRINT", "130003000"}, {"-1.00", "1.00", "BTNALIGN", "020004000"},
        {"5", "-7", "BTNALIGN", "030003000"},        {"0.1", nullptr, "BTNCANCEL", "Cancel   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.x ? c.x : "-") << " " << c.button);
        FnAlignment dialog(Language::English);
        dialog.show();
        for (auto [name, value] : {std::pair{"L_XPOS", c.x}, std::pair{"L_YPOS", c.y}}) {
            auto* spin = dialog.findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->value(), 0.0);
            if (value) {
                spin->selectAll();
                // Clears the preset 0.00 so that the keys are checked from an empty field, as for
                // a user typing over it. Setting the value in code would bypass the refusal of
                // single keys.
                QTest::keyClick(spin, Qt::Key_Delete);
                QTest::keyClicks(spin, QString::fromLatin1(value));
            }
        }
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.reply(), QString::fromLatin1(c.reply));
    }
}

// Escape and the close box never reach a job as a print request.
TEST(FnAlignment, EscapeAndTheCloseBoxAreCancel)
{
    for (bool escape : {true, false}) {
        FnAlignment dialog(Language::French);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Alignement - Modification en pouces"));
        auto* x = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("L_XPOS"));
        // A pending change, so the test would notice if leaving the dialog passed it on.
        x->setValue(0.5);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.reply(), FnAlignment::CancelReply);
    }
}

} // namespace
} // namespace qb
