/*
 * Copies an SQLite database into a temporary file beside the destination through the backup API,
 * then renames it, so the destination name appears only once the copy is complete. Both
 * connections are closed before the rename.
 */
#include "platform/store/Backup.h"

#include <QFile>

#include <sqlite3.h>

namespace qb {

namespace {

// Closes the connection on every way out; SQLite may hand back a handle even when opening fails,
// and sqlite3_close accepts null.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

} // namespace

QString copyDatabase(const QString& from, const QString& to)
{
    const QString temp = to + QStringLiteral(".new");
    QFile::remove(temp);
    QString error;
    {
        Connection src, dst;
        if (sqlite3_open_v2(from.toUtf8().constData(), &src.db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(src.db));
        if (sqlite3_open_v2(temp.toUtf8().constData(), &dst.db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(dst.db));
        sqlite3_busy_timeout(src.db, 10000);
        sqlite3_backup* b = sqlite3_backup_init(dst.db, "main", src.db, "main");
        if (!b) {
            error = QString::fromUtf8(sqlite3_errmsg(dst.db));
        } else {
            // A step of -1 copies all pages in one call, so success is SQLITE_DONE, not SQLITE_OK.
            const int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errstr(rc));
        }
    }
    // QFile::rename does not overwrite, so an existing destination gives the error and stays as it
    // was.
    if (error.isEmpty() && !QFile::rename(temp, to))
        error = QStringLiteral("cannot create %1").arg(to);
    if (!error.isEmpty())
        QFile::remove(temp);
    return error;
}

} // namespace qb
