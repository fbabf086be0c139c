#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

namespace qb::test {

// Whether no file can be made in `folder`. Root makes files whatever a folder's permissions say,
// so a test that takes them away checks here that they bite.
inline bool refusesNewFiles(const QString& folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove();
    return false;
}

// Mounts the file system at `folder` again with `flags`: MS_RDONLY makes it read-only, 0
// writable again. Needs the right to mount (root), as a SmallDisk does.
inline bool remount(const QString& folder, unsigned long flags)
{
    return ::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | flags,
                   nullptr) == 0;
}

} // namespace qb::test
