// Disabled controls that stay readable on the background they are given.
#include "platform/ui/DisabledLook.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(DisabledLook, ContrastRatioByRelativeLuminance)
{
    struct Case {
        QColor a;
        QColor b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(225, 255, 255), QColor(225, 255, 255), 1.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(Qt::blue), Qt::white, 8.59},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
}

// Light and dark backgrounds, with a disabled text that is too faint on either.
TEST(DisabledLook, DisabledTextIsMovedOnlyAsFarAsItsBackgroundNeeds)
{
    struct Case {
        QColor background;
        QColor disabledText;
        bool kept; // already readable: left as it was
    } cases[] = {
        {QColor(225, 255, 255), QColor(190, 190, 190), false},
        {QColor(40, 40, 60), QColor(90, 90, 90), false},
        {QColor(225, 255, 255), QColor(60, 60, 60), true},
    };
    for (const Case& c : cases) {
        QLineEdit line;
        QPalette p = line.palette();
        p.setColor(QPalette::Disabled, QPalette::Text, c.disabledText);
        line.setPalette(p);
        setDisabledLook(&line, c.background);
        const QColor text = line.palette().color(QPalette::Disabled, QPalette::Text);
        EXPECT_EQ(line.palette().color(QPalette::Disabled, QPalette::Base), c.background);
        EXPECT_GE(contrastRatio(text, c.background), kReadableContrast);
        EXPECT_LT(contrastRatio(text, c.background), c.kept ? 21.0 : kReadableContrast + 1.0);
        EXPECT_EQ(text == c.disabledText, c.kept) << text.name().toStdString();
        // The enabled look is the palette's own.
        EXPECT_EQ(line.palette().color(QPalette::Active, QPalette::Base),
                  p.color(QPalette::Active, QPalette::Base));
    }
}

} // namespace
} // namespace qb
