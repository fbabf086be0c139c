#include "platform/print/PrintFonts.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

namespace qb::print {

QFont printFont(Face face, double points, bool bold)
{
    QFont font(face == Face::Sans ? QStringLiteral("Liberation Sans")
                                  : QStringLiteral("Liberation Mono"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Hinting would make widths depend on the device's resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

int textWidth(const QFont& font, const QString& text)
{
    // A device of 1000 dots an inch measures in thousandths of an inch.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(39370);
        image.setDotsPerMeterY(39370);
        return image;
    }();
    return static_cast<int>(std::ceil(QFontMetricsF(font, &device).horizontalAdvance(text)));
}

} // namespace qb::print
