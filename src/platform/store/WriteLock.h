#pragma once

#include <QDeadlineTimer>
#include <QString>

namespace qb {

// The turn of one writer of a database, across connections, processes and users: a lock on
// "<database>.wlock" beside the file. A waiter passes a gate first and holds it while it waits,
// so a writer that commits and begins again at once lets the waiting one in before its next turn.
// Locks belong to the open file, so two connections of one process wait on each other too.
class WriteLock {
public:
    explicit WriteLock(const QString& databasePath);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // Waits for the turn until `deadline`. Where no lock file can be written beside the database
    // (a read-only folder) there is nothing to wait for, and SQLite's own locks decide.
    bool lock(const QDeadlineTimer& deadline);
    void unlock();
    bool held() const { return m_held; }
    const QString& path() const { return m_path; }

private:
    bool take(int byte, const QDeadlineTimer& deadline);
    void release(int byte);

    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};

} // namespace qb
