/*
 * Tells PDF paths from queue names by their form, without disk access.
 */
#include "platform/print/PrinterDevice.h"

#include <QDir>

namespace qb::print {

bool PrinterDevice::isPdfFile(const QString& device)
{
    return !device.isEmpty() && QDir::isAbsolutePath(device);
}

} // namespace qb::print
