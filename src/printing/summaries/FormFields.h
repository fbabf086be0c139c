#pragma once

#include "printing/forms/FormDrawing.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

namespace qb {

struct TwoLines;

// An amount of a form with the picture of its box.
struct FormAmount {
    const char* box;
    const char* picture;
    std::int64_t units;
};

// The box of the first amount that does not fit its picture; empty when all fit.
QString firstMisfit(const std::vector<FormAmount>& amounts);

namespace print {
class PageArea;
}

// Puts values into the boxes of a form drawing: texts from the left, numbers from the right,
// marks in the middle, each centred in the box's height.
class FormFields {
public:
    FormFields(print::PageArea& area, const FormDrawing& boxes, QFont font)
        : m_area(area), m_boxes(boxes), m_font(std::move(font))
    {
    }

    void text(const char* box, const QString& text);
    void text(const char* box, const QString& text, int x);
    // False when the number does not fit its picture (reported by the area, left out).
    bool number(const char* box, const char* picture, std::int64_t units);
    bool number(const char* box, const char* picture, std::int64_t units, const QFont& font);
    void mark(const char* box, bool shown);
    void amounts(const std::vector<FormAmount>& amounts);
    // The drawing itself, its frames and captions, from the area's corner.
    void drawing();
    // A name of one or two lines, its address and city: the first name line at `firstX`, a
    // second one under it when there are two, the other lines at `restX`.
    void block(const char* const boxes[5], const TwoLines& name, const TwoLines& address,
               const QString& cityProv, int firstX, int restX);

private:
    QRect inset(const char* box) const;

    print::PageArea& m_area;
    const FormDrawing& m_boxes;
    QFont m_font;
};

} // namespace qb
