#pragma once

#include <QPoint>

#include <cstdint>

namespace qb {

// A sheet of labels: its grid, where a label's lines stand and the place of label k.
struct LabelSheet {
    int formType = 1;
    int across = 2;
    int rows = 10;
    int labelWidth = 4000;
    int rowEnd = 200; // the gap after the last label of a row
    int rowPitch = 1000;
    QPoint origin{150, 500};
    int lineX = 500;
    int lineWidth = 3000;
    int lineHeight = 150;
    double fontPoints = 10;

    // Any sheet but 2 is the first.
    static LabelSheet of(int formType);

    int perSheet() const { return across * rows; }
    // The label-sheet position that a saved count of used labels stands for.
    int position(std::int64_t used) const;
    // The position after `n` more labels from `position`, however large n is.
    int advanced(int position, std::int64_t n) const;
    // Label k (from 0) of a page, from the page's corner before alignment.
    QPoint labelCorner(int k) const;
};

} // namespace qb
