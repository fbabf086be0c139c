#include "printing/dialogs/OfferedPrinter.h"

#include "platform/print/PrinterDevice.h"

namespace qb {

OfferedPrinter OfferedPrinter::of(const QString& saved, const QStringList& installed,
                                  const QString& defaultPrinter)
{
    // A PDF file is there to be written whether or not any printer is installed.
    const auto usable = [&installed](const QString& p) {
        return installed.contains(p) || print::PrinterDevice::isPdfFile(p);
    };
    if (usable(saved))
        return {saved, QString()};
    const QString offered = usable(defaultPrinter) ? defaultPrinter : QString();
    return {offered, saved != defaultPrinter ? saved : QString()};
}

} // namespace qb
