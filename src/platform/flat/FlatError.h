#pragma once

#include <QString>

namespace qb {

// What went wrong in a flat file: where (the line or record, and the field) and why.
struct FlatError {
    enum Unit { Line, Record };

    Unit unit = Line;
    qint64 number = 0; // of the line or record, from 1; 0 for the file as a whole
    QString field{};   // "BNK:CDNINTEREST"; empty for the line or record as a whole
    QString reason{};

    bool isError() const { return !reason.isEmpty(); }
    // "line 12, field BNK:CDNINTEREST: "12a" is not a number"
    QString text() const;
};

// Why a write in `folder` failed: "the disk is full", else the system's text of `error`, else
// `fallback` where the system gave none.
QString writeFailure(int error, const QString& folder, const QString& fallback);

} // namespace qb
