#pragma once

class QColor;
class QWidget;

namespace qb {

// The contrast ratio of two colours by their relative luminance, as the accessibility guidelines
// define it: from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The least contrast that keeps text readable.
inline constexpr double kReadableContrast = 4.5;

// A control that shows, while disabled, `background` behind text that stays readable: the
// palette's disabled text, moved towards black or white only as far as that contrast needs.
void setDisabledLook(QWidget* control, const QColor& background);

} // namespace qb
