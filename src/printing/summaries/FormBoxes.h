#pragma once

#include <QHash>
#include <QRect>
#include <QString>

namespace qb {

// The boxes of a form drawing: each rect of the SVG that has an id is the box of the value of
// that name, in thousandths of an inch from the drawing's corner. Reports place their values
// by them, so that a value lands in the box the drawing shows.
class FormBoxes {
public:
    // The boxes of a drawing, read once; empty when it cannot be read.
    static const FormBoxes& of(const QString& path);

    // An unknown name is a fault of the report, caught by its tests: an empty rect.
    QRect box(const QString& name) const { return m_boxes.value(name); }
    bool isEmpty() const { return m_boxes.isEmpty(); }
    const QHash<QString, QRect>& all() const { return m_boxes; }

private:
    QHash<QString, QRect> m_boxes;
};

} // namespace qb
