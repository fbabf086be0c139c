/*
 * Builds the full paths of the payer and recipient files by joining a directory to a fixed file
 * name; nothing here checks that the file exists.
 */
#include "core/data/FileNames.h"

#include <QDir>

namespace qb {

// For a data directory of C:/data this gives C:/data/QBWP090.TPS.
QString FileNames::payerFile(const QString& dataPath)
{
    return QDir(dataPath).filePath(QStringLiteral("QBWP090.TPS"));
}

QString FileNames::recipientFile(const QString& dataPath)
{
    return QDir(dataPath).filePath(QStringLiteral("QBWC090.TPS"));
}

QString FileNames::priorPayerFile(const QString& dir)
{
    return QDir(dir).filePath(QStringLiteral("QBWP080.TPS"));
}

QString FileNames::priorRecipientFile(const QString& dir)
{
    return QDir(dir).filePath(QStringLiteral("QBWC080.TPS"));
}

QString FileNames::t4psPayerFile(const QString& dir)
{
    return QDir(dir).filePath(QStringLiteral("QBYP080.TPS"));
}

QString FileNames::t4psEmployeeFile(const QString& dir)
{
    return QDir(dir).filePath(QStringLiteral("QBYC080.TPS"));
}

// Fills only the working directory, the two main data files and the lookup file. The second
// handles and the transfer sources stay empty, so a transfer must set its own names before it
// reads.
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
