#include "platform/print/TextFit.h"

#include "platform/Text.h"
#include "platform/picture/Picture.h"
#include "platform/print/PrintFonts.h"

#include <QTextBoundaryFinder>

namespace qb::print {

FittedText TextFit::of(const QString& text, int width, const QFont& font,
                       const std::optional<QFont>& smaller)
{
    const QString shown = rightTrimmed(text);
    if (textWidth(font, shown) <= width)
        return {text, font, true};
    if (smaller && textWidth(*smaller, shown) <= width)
        return {text, *smaller, true};
    const QFont& last = smaller ? *smaller : font;
    // The longest run of whole characters (graphemes: a letter keeps its accent) that fits.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, shown);
    qsizetype fits = 0;
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        if (textWidth(last, shown.left(at)) > width)
            break;
        fits = at;
    }
    return {shown.left(fits), last, false};
}

std::optional<QString> TextFit::number(const Picture& picture, std::int64_t units, int width,
                                       const QFont& font)
{
    const auto formatted = picture.format(units);
    if (!formatted)
        return std::nullopt;
    // Blanks of the picture's width are padding: only the digits must fit the box.
    const QString digits = formatted->trimmed();
    if (textWidth(font, digits) > width)
        return std::nullopt;
    return digits;
}

} // namespace qb::print
