#pragma once

#include "platform/print/PageItem.h"

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace qb {

namespace print {
class Band;
class PageArea;
} // namespace print

// One of our drawings of a form, read for printing as vectors: each rect a frame or shaded box,
// each text a caption in Liberation Sans, in thousandths of an inch from the drawing's corner. A
// rect with an id is also the box of the value of that name.
class FormDrawing {
public:
    // The drawing, read once; empty, with the reason, when it cannot be read.
    static const FormDrawing& of(const QString& path);

    // An unknown name is a fault of the report, caught by its tests: an empty rect.
    QRect box(const QString& name) const { return m_boxes.value(name); }
    bool isEmpty() const { return m_items.empty(); }
    const QString& error() const { return m_error; }
    // Its frames and captions in the order of the drawing, later ones over earlier ones.
    const std::vector<print::PageItem>& items() const { return m_items; }

    // Drawn from the area's corner.
    void drawOn(print::PageArea& area) const;
    // Added to `band` at `at`, every item as a control named `name`, shown or hidden together.
    void addTo(print::Band& band, const QString& name, QPoint at) const;

private:
    void read(const QString& path);

    QHash<QString, QRect> m_boxes;
    std::vector<print::PageItem> m_items;
    QString m_error;
};

} // namespace qb
