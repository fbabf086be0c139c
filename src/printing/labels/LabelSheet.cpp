/*
 * Does the grid arithmetic of the two label sheets, from counts of used labels to places and from
 * places to corners.
 */
#include "printing/labels/LabelSheet.h"

namespace qb {

LabelSheet LabelSheet::of(int formType)
{
    LabelSheet s;
    if (formType == 2) {
        s.formType = 2;
        s.across = 3;
        s.labelWidth = 2625;
        s.rowEnd = 125;
        s.origin = QPoint(200, 500);
        s.lineX = 160;
        s.lineWidth = 2300;
        s.fontPoints = 9;
    }
    return s;
}

int LabelSheet::position(std::int64_t used) const
{
    const std::int64_t per = perSheet();
    // The second modulo brings a negative count into range: -3 with 20 labels a sheet gives 17.
    return static_cast<int>(((used % per) + per) % per);
}

int LabelSheet::advanced(int from, std::int64_t n) const
{
    // Reducing n first keeps the sum from overflowing: from 15, 47 more on a sheet of 20 is 15 +
    // 7, which gives 2.
    return position(static_cast<std::int64_t>(from) + n % perSheet());
}

QPoint LabelSheet::labelCorner(int k) const
{
    const int column = k % across;
    const int row = (k / across) % rows;
    return origin + QPoint(column * labelWidth, row * rowPitch);
}

} // namespace qb
