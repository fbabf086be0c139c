#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// The printer a print dialog offers for the one its settings saved.
struct OfferedPrinter {
    QString printer; // empty when no printer is installed
    QString missing; // the saved printer, when it is no longer installed

    // A saved printer that is gone is kept as missing and the default offered.
    static OfferedPrinter of(const QString& saved, const QStringList& installed,
                             const QString& defaultPrinter);
};

} // namespace qb
