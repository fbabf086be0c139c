#pragma once

#include <QByteArray>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace qb {

// A form drawing read for printing: each rect of the SVG that has an id is the box of the value
// of that name, in thousandths of an inch from the drawing's corner; the captions are printed
// as text over the rest of the drawing, so that a PDF keeps them as text, small and searchable.
class FormBoxes {
public:
    struct Caption {
        QPoint baseline;
        QString text;
        int size = 0; // height of the letters, in thousandths of an inch
        bool bold = false;
        bool centred = false;
    };

    // The drawing, read once; empty when it cannot be read.
    static const FormBoxes& of(const QString& path);

    // An unknown name is a fault of the report, caught by its tests: an empty rect.
    QRect box(const QString& name) const { return m_boxes.value(name); }
    bool isEmpty() const { return m_boxes.isEmpty(); }
    const std::vector<Caption>& captions() const { return m_captions; }
    // The drawing without its captions, as SVG, and the file it came from.
    const QByteArray& lines() const { return m_lines; }
    const QString& path() const { return m_path; }

private:
    QHash<QString, QRect> m_boxes;
    std::vector<Caption> m_captions;
    QByteArray m_lines;
    QString m_path;
};

} // namespace qb
