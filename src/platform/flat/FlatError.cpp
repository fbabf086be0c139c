#include "platform/flat/FlatError.h"

namespace qb {

QString FlatError::text() const
{
    QString where;
    if (number > 0)
        where =
            (unit == Line ? QStringLiteral("line %1") : QStringLiteral("record %1")).arg(number);
    if (!field.isEmpty())
        where += (where.isEmpty() ? QString() : QStringLiteral(", ")) +
                 QStringLiteral("field %1").arg(field);
    return where.isEmpty() ? reason : where + QStringLiteral(": ") + reason;
}

} // namespace qb
