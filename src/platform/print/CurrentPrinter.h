#pragma once

#include <QPrinter>
#include <QString>

namespace qb::print {

// The one current printer of the program, shared by File > Print Setup and every job, with
// the paper-bin numbers that the settings keep mapped to the printer's input slots.
class CurrentPrinter {
public:
    static constexpr int AutoSelectBin = 265;
    static constexpr int LabelAutoBin = 15; // the label dialog's "Auto select" too

    static QPrinter& printer();
    // The device name of the current printer: the PDF file when it writes one; empty when it
    // names no printer and none is installed.
    static QString deviceName();
    static bool anyInstalled();
    static bool exists(const QString& name);
    // Points the printer at `name` (a queue or a PDF file) and the input slot of `bin`; false,
    // and nothing changed, when no such printer is installed.
    static bool select(const QString& name, int bin, bool labels);

    static QPrinter::PaperSource sourceOfBin(int bin, bool labels);
    // The bin number the settings keep for a slot chosen in the printer's set-up dialog.
    static int binOfSource(QPrinter::PaperSource source);
};

} // namespace qb::print
