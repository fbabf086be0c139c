#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

namespace qb::print {

// The forms' faces, printed with their metric twins so that text widths match the forms.
enum class Face { Sans, Mono };

QFont printFont(Face face, double points, bool bold = false);
// A font whose em is `em` thousandths of an inch, given as its pixel size: on a page a pixel is a
// thousandth of an inch, and the painter scales it to the device.
QFont printFontOfEm(Face face, int em, bool bold = false);

// The width of `text` in `font`, in thousandths of an inch.
int textWidth(const QFont& font, const QString& text);
// The room one line of `text` takes from the start of its baseline: its advance wide, from the
// font's ascent above the baseline to its descent below, in thousandths of an inch.
QRectF lineBox(const QFont& font, const QString& text);

} // namespace qb::print
