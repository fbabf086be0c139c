/*
 * Turns directory paths into canonical text, which sameDirectory then compares as plain strings.
 */
#include "records/transfer/TransferPaths.h"

#include <QFileInfo>

namespace qb {

QString canonicalDirectory(const QString& dir)
{
    const QFileInfo info(dir);
    if (!info.isDir())
        return QString();
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    // A root such as / already ends with the separator and must not get a second.
    return canonical.endsWith(u'/') ? canonical : canonical + u'/';
}

bool sameDirectory(const QString& a, const QString& b)
{
    const QString ca = canonicalDirectory(a);
    // Two missing directories both give empty text, which must not count as equal.
    return !ca.isEmpty() && ca == canonicalDirectory(b);
}

} // namespace qb
