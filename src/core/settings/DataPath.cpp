/*
 * Brings a typed directory into its stored form and checks paths for usability and wildcard
 * characters.
 */
#include "core/settings/DataPath.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

QString normaliseDataPath(const QString& raw, const QString& workingDirectory)
{
    QString s = raw.trimmed();
    if (s.isEmpty())
        s = workingDirectory;
    const QString absolute = QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(s));
    // Cleaning drops a trailing separator except at the root: "data/" under /home/qb becomes
    // /home/qb/data and gets one back, while "/" stays as it is.
    return absolute.endsWith(u'/') ? absolute : absolute + u'/';
}

DirectoryState directoryState(const QString& path)
{
    // Existence is tested first because isDir is false for a missing path too.
    const QFileInfo info(path);
    if (!info.exists())
        return DirectoryState::Missing;
    if (!info.isDir())
        return DirectoryState::NotADirectory;
    if (!info.isWritable())
        return DirectoryState::NotWritable;
    return DirectoryState::Usable;
}

bool hasWildcards(const QString& path)
{
    return path.contains(u'*') || path.contains(u'?') || path.contains(u'[');
}

} // namespace qb
