#pragma once

#include "platform/MessageCatalogue.h"
#include "printing/forms/FormDrawing.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

namespace qb {

struct TwoLines;

// A line of a form as the user reads it, in both languages: "line 13 - interest from
// Canadian sources".
struct FormLine {
    const char16_t* english;
    const char16_t* french;
    QString in(Language language) const;
};

// A number of a form with the picture of its box and the line it prints on.
struct FormAmount {
    const char* box;
    const char* picture;
    std::int64_t units;
    FormLine line;
    const QFont* font = nullptr; // null: the fields' own font
};

// The first number that does not fit its picture or its box, on `boxes` in `font`; null when
// every number fits.
const FormAmount* firstMisfit(const std::vector<FormAmount>& amounts, const FormDrawing& boxes,
                              const QFont& font);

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
    // False when some number did not print (reported by the area, left out).
    bool amounts(const std::vector<FormAmount>& amounts);
    // The drawing itself, its frames and captions, from the area's corner.
    void drawing();
    // A name of one or two lines, its address and city: the first name line at `firstX`, a
    // second one under it when there are two, the other lines at `restX`.
    void block(const char* const boxes[5], const TwoLines& name, const TwoLines& address,
               const QString& cityProv, int firstX, int restX);

private:
    print::PageArea& m_area;
    const FormDrawing& m_boxes;
    QFont m_font;
};

} // namespace qb
