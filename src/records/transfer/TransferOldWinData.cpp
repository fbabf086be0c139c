/*
 * Leads from the directory dialog to the prior-year job and removes itself at the end of either.
 * Continue calls run(), which gathers the snapshot and starts the job; the dialog closes after
 * that.
 */
#include "records/transfer/TransferOldWinData.h"

#include "core/frame/ProcedureNames.h"
#include "core/settings/Globals.h"
#include "records/transfer/GetOldTfrDirs.h"
#include "records/transfer/PriorYearTransfer.h"
#include "records/transfer/TransferJob.h"

namespace qb {

TransferOldWinData::TransferOldWinData(MessageSink& sink, QWidget* owner)
    : QObject(owner), m_sink(sink)
{
}

TransferOldWinData* TransferOldWinData::start(MessageSink& sink, QWidget* owner)
{
    auto* procedure = new TransferOldWinData(sink, owner);
    procedure->m_dialog = new GetOldTfrDirs;
    procedure->m_dialog->onContinue = [procedure] { procedure->run(); };
    // Closing comes after Continue as well, but onContinue has set m_job by then, so the object
    // stays until the job ends. After a cancel there is no job and it goes at once.
    connect(procedure->m_dialog, &Window::closed, procedure, [procedure] {
        if (!procedure->m_job)
            procedure->deleteLater();
    });
    procedure->m_dialog->openModal(owner);
    return procedure;
}

void TransferOldWinData::run()
{
    // What the job needs, taken now: it never reads the process-wide values.
    PriorYearSnapshot s;
    s.names = G.fileNames();
    s.names.fileParent080 = FileNames::priorPayerFile(m_dialog->priorDirectory());
    s.names.fileChild080 = FileNames::priorRecipientFile(m_dialog->priorDirectory());
    s.options = m_dialog->options();
    s.language = G.Language;
    // The part holds its own copy of s, because run() returns while the job may still be working.
    m_job = TransferJob::start(
        QString::fromLatin1(Procedure::TransferOldWinData), QStringLiteral("Import_Old_Data.htm"),
        [s](Job& job) { return priorYearTransfer(job, s); }, m_sink, parent());
    connect(m_job, &TransferJob::finished, this, &QObject::deleteLater);
}

} // namespace qb
