/*
 * Keeps a saved printer that is still installed; otherwise offers the default, or an empty name
 * when the installed list is empty.
 */
#include "printing/dialogs/OfferedPrinter.h"

namespace qb {

OfferedPrinter OfferedPrinter::of(const QString& saved, const QStringList& installed,
                                  const QString& defaultPrinter)
{
    if (installed.contains(saved))
        return {saved, QString()};
    const QString offered = installed.isEmpty() ? QString() : defaultPrinter;
    // A saved name equal to the default is not noted as missing.
    return {offered, saved != defaultPrinter ? saved : QString()};
}

} // namespace qb
