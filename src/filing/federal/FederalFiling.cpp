/*
 * Runs the federal filing job on its worker: it takes the run lock, makes the work files from the
 * tagged payers and then makes the XML file. The second step starts only when the first one
 * completed, and both share the job's cancel test, progress and message sink. The lock is a local
 * of the job function, so it is held across both steps and released on each way out.
 */
#include "filing/federal/FederalFiling.h"

#include "core/data/DataDictionary.h"
#include "filing/FilingProcedures.h"
#include "filing/federal/FilingMessages.h"
#include "filing/federal/RevCanMakeFile.h"
#include "filing/federal/RevCanMakeXML.h"

#include <QDir>
#include <QLockFile>

namespace qb {

QString federalFilingLockFile(const QString& workDir)
{
    return QDir(workDir).filePath(QStringLiteral("T5RCTTAX.lck"));
}

JobOutcome federalFiling(Job& job, const FederalFilingSnapshot& s)
{
    // tryLock(0) does not wait, so a second run is refused at once.
    QLockFile lock(federalFilingLockFile(s.names.programPath));
    // A copy that was killed leaves its lock behind: QLockFile takes it over once its process
    // is gone.
    if (!lock.tryLock(0)) {
        const OwnMessage m = FilingMessages::runInProgress(s.language);
        job.sink().show(m);
        return JobOutcome::failed(m.lines());
    }
    const auto cancelled = [&job] { return job.cancelled(); };
    const auto progress = [&job](std::int64_t done, std::int64_t total) {
        job.progress(done, total);
    };
    // A cancelled run says so, and that no XML file came of it.
    const auto stopped = [&job, &s](const JobOutcome& o) {
        if (o.status == JobStatus::Cancelled)
            job.sink().show(FilingMessages::cancelled(s.language));
        return o;
    };
    {
        // The dictionary lives in this block, so it is gone before the XML step starts.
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
