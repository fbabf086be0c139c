/*
 * Turns a typed or stored data directory into one canonical form and answers questions about paths
 * on disk.
 */
#include "core/DataPath.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

QString normaliseDataPath(const QString& raw, const QString& workingDirectory)
{
    QString s = raw.trimmed();
    if (s.isEmpty())
        s = workingDirectory;
    const QString absolute = QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(s));
    // cleanPath drops a trailing slash except on the root, so "/" does not get a second one. With
    // /home/qb as working directory, "../data" becomes "/home/data/".
    return absolute.endsWith(u'/') ? absolute : absolute + u'/';
}

DirectoryState directoryState(const QString& path)
{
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

qint64 FnFileExists(const QString& path, int attributes, bool wantSize)
{
    QString p = path;
    // With a trailing slash fileName() would be empty, leaving no name to match; a lone "/" is
    // kept.
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    const QFileInfo info(p);
    const QDir dir = info.dir();
    // Bit 16 chooses directories instead of files, never both; hidden entries count too.
    const QDir::Filters filters =
        (attributes & 16 ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files) | QDir::Hidden;
    const QFileInfoList found = dir.entryInfoList(QStringList{info.fileName()}, filters);
    if (wantSize && found.size() == 1)
        return found.front().size();
    return found.size();
}

} // namespace qb
