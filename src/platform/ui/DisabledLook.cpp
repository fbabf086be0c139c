/*
 * Makes a control's disabled text readable on a given background by mixing its colour towards
 * black or white until the contrast is enough.
 */
#include "platform/ui/DisabledLook.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace qb {

namespace {

double luminance(const QColor& c)
{
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Mixes channel by channel: t = 0 gives `from`, t = 1 gives `to`.
QColor mix(const QColor& from, const QColor& to, double t)
{
    const auto channel = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()));
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void setDisabledLook(QWidget* control, const QColor& background)
{
    QPalette p = control->palette();
    const QColor text = p.color(QPalette::Disabled, QPalette::Text);
    // Towards whichever end of the grey scale stands out more from the background.
    const QColor end = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    QColor readable = text;
    // Each step mixes from the original text, so step 5 is a quarter of the way and step 20 is
    // `end` itself. Text with enough contrast stays unchanged. The better of black and white
    // reaches at least the root of 21, about 4.58, so the last step suffices.
    for (int step = 1; step <= 20 && contrastRatio(readable, background) < kReadableContrast;
         ++step)
        readable = mix(text, end, step / 20.0);
    p.setColor(QPalette::Disabled, QPalette::Base, background);
    p.setColor(QPalette::Disabled, QPalette::Text, readable);
    control->setPalette(p);
}

} // namespace qb
