#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// The printer a print dialog offers for the one its settings saved.
struct OfferedPrinter {
    QString printer; // a queue or a PDF file; empty when there is neither
    QString missing; // the saved printer, when it is no longer installed

    // A saved printer that is gone is kept as missing and the default offered.
    static OfferedPrinter of(const QString& saved, const QStringList& installed,
                             const QString& defaultPrinter);
};

} // namespace qb
