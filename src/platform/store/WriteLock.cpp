#include "platform/store/WriteLock.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {

namespace {

constexpr int kGate = 0;
constexpr int kTurn = 1;

struct flock range(short type, int byte)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    return fl;
}

} // namespace

WriteLock::WriteLock(const QString& databasePath) : m_path(databasePath + QStringLiteral(".wlock"))
{
    const QByteArray name = QFile::encodeName(m_path);
    m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Every user of the data directory must be able to take the turn, whatever the creator's umask.
    if (m_fd >= 0)
        ::fchmod(m_fd, 0666);
}

WriteLock::~WriteLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool WriteLock::take(int byte, const QDeadlineTimer& deadline)
{
    struct flock fl = range(F_WRLCK, byte);
    // Short sleeps at first: a commit takes a few milliseconds and the turn passes at its end.
    int pauseUs = 50;
    for (;;) {
        if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            // A file system without locks: SQLite's own locks decide, as where no file can be made.
            ::close(m_fd);
            m_fd = -1;
            return true;
        }
        const qint64 left = deadline.remainingTimeNSecs();
        if (left <= 0)
            return false;
        ::usleep(static_cast<useconds_t>(std::min<qint64>(pauseUs, left / 1000 + 1)));
        pauseUs = std::min(pauseUs * 2, 2000);
    }
}

void WriteLock::release(int byte)
{
    struct flock fl = range(F_UNLCK, byte);
    ::fcntl(m_fd, F_OFD_SETLK, &fl);
}

bool WriteLock::lock(const QDeadlineTimer& deadline)
{
    if (m_held || m_fd < 0)
        return true;
    if (!take(kGate, deadline))
        return false;
    if (m_fd < 0)
        return true;
    const bool turn = take(kTurn, deadline);
    if (m_fd < 0)
        return true;
    release(kGate);
    m_held = turn;
    return turn;
}

void WriteLock::unlock()
{
    if (!m_held)
        return;
    release(kTurn);
    m_held = false;
}

} // namespace qb
