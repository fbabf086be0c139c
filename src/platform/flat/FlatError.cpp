/*
 * Puts the place of a failure before its reason, and finds the words for a failed write.
 */
#include "platform/flat/FlatError.h"

#include "platform/DiskFull.h"

namespace qb {

QString FlatError::text() const
{
    QString where;
    if (number > 0)
        where =
            (unit == Line ? QStringLiteral("line %1") : QStringLiteral("record %1")).arg(number);
    // The comma comes only after a line or record number; a field alone starts the text.
    if (!field.isEmpty())
        where += (where.isEmpty() ? QString() : QStringLiteral(", ")) +
                 QStringLiteral("field %1").arg(field);
    return where.isEmpty() ? reason : where + QStringLiteral(": ") + reason;
}

QString writeFailure(int error, const QString& folder, const QString& fallback)
{
    // Asked first, so a full disk wins over the system's text.
    if (diskIsFull(error, folder))
        return QStringLiteral("the disk is full");
    if (error != 0)
        return qt_error_string(error);
    return fallback;
}

} // namespace qb
