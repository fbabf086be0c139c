/*
 * Collects the file names and the language in a snapshot and starts a job that runs t4psTransfer
 * on it.
 */
#include "records/transfer/TransferT4PSData.h"

#include "core/frame/ProcedureNames.h"
#include "core/settings/DataPath.h"
#include "core/settings/Globals.h"
#include "core/settings/Settings.h"
#include "platform/settings/IniFile.h"
#include "records/transfer/TransferJob.h"

namespace qb {

T4PSSnapshot TransferT4PSData::snapshot()
{
    const QString dir = normaliseDataPath(
        IniFile(G.iniPath()).read(Ini::Initialization, Ini::DataPathQBY08, G.ProgramPath),
        G.ProgramPath);
    T4PSSnapshot s;
    s.names = G.fileNames();
    // Only the two T4PS names are replaced; the other files stay those in force.
    s.names.fileParentT4PS = FileNames::t4psPayerFile(dir);
    s.names.fileChildT4PS = FileNames::t4psEmployeeFile(dir);
    s.language = G.Language;
    return s;
}

TransferJob* TransferT4PSData::start(MessageSink& sink, QObject* owner)
{
    // Captured by value below, so a later change of the settings does not reach the running job.
    const T4PSSnapshot s = snapshot();
    return TransferJob::start(
        QString::fromLatin1(Procedure::TransferT4PSData), QStringLiteral("Import_T4PS_Data.htm"),
        [s](Job& job) { return t4psTransfer(job, s); }, sink, owner);
}

} // namespace qb
