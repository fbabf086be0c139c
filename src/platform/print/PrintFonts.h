#pragma once

#include <QFont>
#include <QString>

namespace qb::print {

// The forms' faces, printed with their metric twins so that text widths match the forms.
enum class Face { Sans, Mono };

QFont printFont(Face face, double points, bool bold = false);

// The width of `text` in `font`, in thousandths of an inch.
int textWidth(const QFont& font, const QString& text);

} // namespace qb::print
