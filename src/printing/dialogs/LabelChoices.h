#pragma once

#include <QString>

namespace qb {

// The choices of a label job's dialog, as the job prints with them.
struct LabelChoices {
    int formType = 1; // 1: 2 across, 20 a sheet; 2: 3 across, 30 a sheet
    QString printer;  // a queue or a PDF file; empty when neither is chosen
    int paperTray = 265;
    bool r3 = false;
    bool t5 = false;
    bool all = false;
    int extra = 0; // payer labels only
    int skip = 0;  // labels already used on the first sheet
};

} // namespace qb
