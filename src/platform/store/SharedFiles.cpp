/*
 * Adds a SQLite VFS that forwards to the default one and, when an open creates a database or
 * super-journal, sets the new file's mode from its folder. sharedVfsName() has to run before a
 * connection asks for this VFS, since its first call fills g_base, which the wrappers use
 * unchecked. The mode rule itself needs no SQLite, so it also serves files made by other means.
 */
#include "platform/store/SharedFiles.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <mutex>

namespace qb {

namespace {

constexpr const char* kVfsName = "qb-shared";

sqlite3_vfs* g_base = nullptr;

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// The base xOpen fills `file` with its own I/O methods, so later reads, writes and locks on it do
// not pass through this VFS.
int openShared(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const bool shared = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_SUPER_JOURNAL)) != 0 &&
                        (flags & SQLITE_OPEN_CREATE) != 0 && name != nullptr;
    struct stat before = {};
    // Has to run before xOpen, after which a new file and an old one look alike.
    const bool existed = shared && ::stat(name, &before) == 0;
    const int rc = g_base->xOpen(g_base, name, file, flags, outFlags);
    // A file SQLite made is given its folder's mode; one that was there keeps its own.
    if (rc == SQLITE_OK && shared && !existed)
        shareNewFile(QFile::decodeName(name));
    return rc;
}

// The other operations are the base file system's own, called through this one.
int vfsDeleteFile(sqlite3_vfs*, const char* name, int syncDir)
{
    return g_base->xDelete(g_base, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_base->xAccess(g_base, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_base->xFullPathname(g_base, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name)
{
    return g_base->xDlOpen(g_base, name);
}
void vfsDlError(sqlite3_vfs*, int size, char* out)
{
    g_base->xDlError(g_base, size, out);
}
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return g_base->xDlSym(g_base, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle)
{
    g_base->xDlClose(g_base, handle);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out)
{
    return g_base->xRandomness(g_base, size, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds)
{
    return g_base->xSleep(g_base, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* out)
{
    return g_base->xCurrentTime(g_base, out);
}
int vfsLastError(sqlite3_vfs*, int size, char* out)
{
    return g_base->xGetLastError ? g_base->xGetLastError(g_base, size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return g_base->xCurrentTimeInt64(g_base, out);
}

} // namespace

// Execute bits are not carried over: a folder of 0775 gives 0664, one of 0700 gives 0600.
mode_t sharedFileMode(const QString& folder)
{
    struct stat st = {};
    mode_t mode = S_IRUSR | S_IWUSR;
    // A folder that cannot be examined leaves the file to its owner alone, 0600.
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return mode;
    if (st.st_mode & S_IRGRP)
        mode |= S_IRGRP;
    // Write brings read with it, as a database cannot be changed without being read: 0730 gives
    // 0660.
    if (st.st_mode & S_IWGRP)
        mode |= S_IRGRP | S_IWGRP;
    if (st.st_mode & S_IROTH)
        mode |= S_IROTH;
    if (st.st_mode & S_IWOTH)
        mode |= S_IROTH | S_IWOTH;
    return mode;
}

bool shareNewFile(const QString& path)
{
    // chmod ignores the umask, unlike a mode passed at creation.
    return ::chmod(QFile::encodeName(path).constData(), sharedFileMode(folderOf(path))) == 0;
}

const char* sharedVfsName()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_base = sqlite3_vfs_find(nullptr);
        // Static because SQLite keeps the pointer after registration.
        static sqlite3_vfs vfs = {};
        // Version 2 is what makes SQLite look at xCurrentTimeInt64.
        vfs.iVersion = 2;
        // SQLite allocates this many bytes for each file, and the base xOpen builds its own object
        // there.
        vfs.szOsFile = g_base->szOsFile;
        vfs.mxPathname = g_base->mxPathname;
        vfs.zName = kVfsName;
        vfs.xOpen = openShared;
        vfs.xDelete = vfsDeleteFile;
        vfs.xAccess = vfsAccess;
        vfs.xFullPathname = vfsFullPathname;
        vfs.xDlOpen = vfsDlOpen;
        vfs.xDlError = vfsDlError;
        vfs.xDlSym = vfsDlSym;
        vfs.xDlClose = vfsDlClose;
        vfs.xRandomness = vfsRandomness;
        vfs.xSleep = vfsSleep;
        vfs.xCurrentTime = vfsCurrentTime;
        vfs.xGetLastError = vfsLastError;
        vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
        // 0 keeps the system's VFS the default, so a connection gets this one only by name.
        sqlite3_vfs_register(&vfs, 0);
    });
    return kVfsName;
}

} // namespace qb
