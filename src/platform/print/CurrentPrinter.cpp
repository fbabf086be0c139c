/*
 * Holds one QPrinter for the whole program and points it at an installed printer or a PDF file.
 * Whatever select sets stays in force for each later user of printer(). Two lookups over one table
 * turn bin numbers into paper sources and back, with automatic choice as the answer for what the
 * table lacks.
 */
#include "platform/print/CurrentPrinter.h"

#include "platform/print/PrinterDevice.h"

#include <QPrinterInfo>

#include <array>
#include <utility>

namespace qb::print {
namespace {

// The bins of the settings files and the slots they name.
constexpr std::array<std::pair<int, QPrinter::PaperSource>, 13> kBins{{
    {1, QPrinter::Upper},
    {2, QPrinter::Lower},
    {3, QPrinter::Middle},
    {4, QPrinter::Manual},
    {5, QPrinter::Envelope},
    {6, QPrinter::EnvelopeManual},
    {7, QPrinter::Auto},
    {8, QPrinter::Tractor},
    {9, QPrinter::SmallFormat},
    {10, QPrinter::LargeFormat},
    {11, QPrinter::LargeCapacity},
    {14, QPrinter::Cassette},
    {15, QPrinter::FormSource},
}};

} // namespace

QPrinter& CurrentPrinter::printer()
{
    // Made at the first call, so the application object must exist by then.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QString CurrentPrinter::deviceName()
{
    const QPrinter& p = printer();
    if (p.outputFormat() == QPrinter::PdfFormat && PrinterDevice::isPdfFile(p.outputFileName()))
        return p.outputFileName();
    return anyInstalled() ? p.printerName() : QString();
}

bool CurrentPrinter::anyInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool CurrentPrinter::exists(const QString& name)
{
    return !name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name);
}

bool CurrentPrinter::select(const QString& name, int bin, bool labels)
{
    QPrinter& p = printer();
    if (PrinterDevice::isPdfFile(name)) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(name);
        return true;
    }
    if (!exists(name))
        return false;
    // Takes the printer back from the PDF output an earlier select may have left.
    p.setOutputFormat(QPrinter::NativeFormat);
    p.setPrinterName(name);
    p.setPaperSource(sourceOfBin(bin, labels));
    return true;
}

QPrinter::PaperSource CurrentPrinter::sourceOfBin(int bin, bool labels)
{
    // Tested before the table because 15 has two meanings: Auto for labels, FormSource otherwise.
    if (bin == AutoSelectBin || (labels && bin == LabelAutoBin))
        return QPrinter::Auto;
    for (const auto& [number, source] : kBins)
        if (number == bin)
            return source;
    // A bin the printer does not name: let the printer choose.
    return QPrinter::Auto;
}

int CurrentPrinter::binOfSource(QPrinter::PaperSource source)
{
    // Also tested before the table, which would give 7 for Auto: a kept bin 7 selects Auto and
    // comes back as 265.
    if (source == QPrinter::Auto)
        return AutoSelectBin;
    for (const auto& [number, s] : kBins)
        if (s == source)
            return number;
    return AutoSelectBin;
}

} // namespace qb::print
