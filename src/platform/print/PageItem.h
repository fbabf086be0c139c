#pragma once

#include <QColor>
#include <QFont>
#include <QLine>
#include <QRect>
#include <QString>

#include <optional>
#include <variant>

namespace qb::print {

// Every position and size is in thousandths of an inch from the sheet's top left corner.

// A text in its box, drawn with its font and alignment inside the box. A font given in pixels is
// sized in thousandths of an inch.
struct TextItem {
    QRect box;
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

struct LineItem {
    QLine line;
    int width = 10;
};

// A frame, a shaded band, or both: width 0 draws no frame, no fill leaves it clear.
struct BoxItem {
    QRect box;
    int width = 10;
    std::optional<QColor> fill;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem>;

} // namespace qb::print
