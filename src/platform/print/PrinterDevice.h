#pragma once

#include <QString>

namespace qb::print {

// The printer a setting names: a CUPS queue, or a PDF file by its absolute path. A queue's name
// never holds a '/', so the two cannot be taken for each other.
class PrinterDevice {
public:
    static bool isPdfFile(const QString& device);
};

} // namespace qb::print
