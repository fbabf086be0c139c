#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>

namespace qb {
class Picture;
}

namespace qb::print {

// A text as it goes into its box.
struct FittedText {
    QString text; // whole, or cut at the box's edge
    QFont font;
    bool whole = true;
};

// The one rule for what goes into a box: a text prints whole in its font, else whole in the
// smaller font the form gives long values, else cut at the box's edge, between two characters.
// A number is never cut: it fits whole or not at all. Widths are in thousandths of an inch;
// trailing blanks take no room.
class TextFit {
public:
    static FittedText of(const QString& text, int width, const QFont& font,
                         const std::optional<QFont>& smaller = std::nullopt);
    // The number as its picture prints it, or nullopt when it does not fit the picture or
    // the box.
    static std::optional<QString> number(const Picture& picture, std::int64_t units, int width,
                                         const QFont& font);
};

} // namespace qb::print
