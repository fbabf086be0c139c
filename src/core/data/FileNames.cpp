#include "core/data/FileNames.h"

#include <QDir>

namespace qb {

QString FileNames::payerFile(const QString& dataPath)
{
    return QDir(dataPath).filePath(QStringLiteral("QBWP090.TPS"));
}

QString FileNames::recipientFile(const QString& dataPath)
{
    return QDir(dataPath).filePath(QStringLiteral("QBWC090.TPS"));
}

FileNames FileNames::of(const QString& programPath, const QString& dataPath,
                        const QString& lookupFile)
{
    FileNames n;
    n.programPath = programPath;
    n.fileParent = payerFile(dataPath);
    n.fileChild = recipientFile(dataPath);
    n.lookupFile = lookupFile;
    return n;
}

} // namespace qb
