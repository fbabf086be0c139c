#include "platform/print/PrintFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <cmath>
#include <utility>

namespace qb::print {

namespace {

QFont face(Face face, bool bold)
{
    QFont font(face == Face::Sans ? QStringLiteral("Liberation Sans")
                                  : QStringLiteral("Liberation Mono"));
    font.setBold(bold);
    // Hinting would make widths depend on the device's resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// A device of 1000 dots an inch measures in thousandths of an inch.
QFontMetricsF metrics(const QFont& font)
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(39370);
        image.setDotsPerMeterY(39370);
        return image;
    }();
    return QFontMetricsF(font, &device);
}

} // namespace

QFont printFont(Face f, double points, bool bold)
{
    QFont font = face(f, bold);
    font.setPointSizeF(points);
    return font;
}

QFont printFontOfEm(Face f, int em, bool bold)
{
    QFont font = face(f, bold);
    font.setPixelSize(em);
    return font;
}

int textWidth(const QFont& font, const QString& text)
{
    // A form's captions are measured again on every sheet: widths once found are kept, by each
    // thread for itself. Names differ from slip to slip, so the table starts again when it is
    // full rather than grow with the job.
    constexpr qsizetype kKept = 20000;
    thread_local QHash<std::pair<QFont, QString>, int> known;
    const std::pair<QFont, QString> key{font, text};
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const int width = static_cast<int>(std::ceil(metrics(font).horizontalAdvance(text)));
    if (known.size() >= kKept)
        known.clear();
    known.insert(key, width);
    return width;
}

QRectF lineBox(const QFont& font, const QString& text)
{
    const QFontMetricsF m = metrics(font);
    return {0, -m.ascent(), m.horizontalAdvance(text), m.ascent() + m.descent()};
}

} // namespace qb::print
