#include "platform/DiskFull.h"

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <sys/statvfs.h>

namespace qb {

bool folderHasNoRoom(const QString& folder)
{
    constexpr std::uint64_t kRoomBytes = 64 * 1024;
    struct statvfs fs = {};
    // A read-only file system may say it has no room: it is refused for that reason, not this.
    return ::statvfs(QFile::encodeName(folder).constData(), &fs) == 0 &&
           (fs.f_flag & ST_RDONLY) == 0 &&
           static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize < kRoomBytes;
}

bool diskIsFull(int error, const QString& folder)
{
    return error == ENOSPC || error == EDQUOT || folderHasNoRoom(folder);
}

} // namespace qb
