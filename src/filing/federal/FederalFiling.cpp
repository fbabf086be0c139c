/*
 * Runs the federal filing job in two steps under one lock: the intermediate files are made first,
 * then the XML file from them. A step that does not complete ends the run with its own outcome,
 * and the success message comes only after both.
 */
#include "filing/federal/FederalFiling.h"

#include "core/data/DataDictionary.h"
#include "filing/FilingProcedures.h"
#include "filing/federal/FilingMessages.h"
#include "filing/federal/RevCanMakeFile.h"
#include "filing/federal/RevCanMakeXML.h"
#include "platform/DiskFull.h"
#include "platform/flat/FlatError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace qb {

// Copies of the program exclude each other only when they use the same working folder, since the
// lock is a file in it.
QString federalFilingLockFile(const QString& workDir)
{
    return QDir(workDir).filePath(QStringLiteral("T5RCTTAX.lck"));
}

// An empty result means the lock is held; a message means the run must not start.
std::optional<OwnMessage> takeFederalFilingLock(QLockFile& lock, Language language)
{
    // Cleared so that an older error cannot be reported as the cause.
    errno = 0;
    // A copy that was killed leaves its lock behind: QLockFile takes it over once its process
    // is gone.
    if (lock.tryLock(0))
        return std::nullopt;
    // Saved at once, because later calls may overwrite errno.
    const int error = errno;
    using Fault = FilingMessages::FolderFault;
    const QString folder = QFileInfo(lock.fileName()).absolutePath();
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return FilingMessages::runInProgress(language);
    case QLockFile::PermissionError:
        return FilingMessages::lockNotMade(language, folder, Fault::ReadOnly);
    default:
        if (diskIsFull(error, folder))
            return FilingMessages::lockNotMade(language, folder, Fault::DiskFull);
        return FilingMessages::lockNotMade(language, folder, Fault::Other,
                                           error != 0 ? qt_error_string(error) : QString());
    }
}

JobOutcome federalFiling(Job& job, const FederalFilingSnapshot& s)
{
    // A local object, so every return below releases the lock.
    QLockFile lock(federalFilingLockFile(s.names.programPath));
    if (const auto refused = takeFederalFilingLock(lock, s.language)) {
        job.sink().show(*refused);
        return JobOutcome::failed(refused->lines());
    }
    const auto cancelled = [&job] { return job.cancelled(); };
    const auto progress = [&job](std::int64_t done, std::int64_t total) {
        job.progress(done, total);
    };
    // A cancelled run says so, and that no XML file came of it.
    const auto stopped = [&job, &s](const JobOutcome& o) {
        // Only cancellation is announced here; a failed outcome passes through unchanged.
        if (o.status == JobStatus::Cancelled)
            job.sink().show(FilingMessages::cancelled(s.language));
        return o;
    };
    {
        // The dictionary lives only in this block and is destroyed before the XML step starts.
        DataDictionary d(s.names, job.sink());
        d.setProcedure(QString::fromLatin1(Procedure::RevCanMakeFile));
        const JobOutcome made = RevCanMakeFile(d, s.user, s.language).run(cancelled, progress);
        if (made.status != JobStatus::Completed)
            return stopped(made);
    }
    const JobOutcome xml =
        RevCanMakeXML(s.names.programPath, s.xml, s.language, job.sink()).run(cancelled, progress);
    if (xml.status != JobStatus::Completed)
        return stopped(xml);
    job.sink().show(FilingMessages::written(s.language, s.xml.path));
    return JobOutcome::completed();
}

} // namespace qb
