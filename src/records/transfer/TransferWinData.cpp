/*
 * Leads the user from the directory dialog through tagging to the copy job, each step starting the
 * next by a callback. start() opens the dialog; its Continue calls tag(), which fixes m_names for
 * the rest of the procedure; the tagging window's onFinished calls run(), which gives the job a
 * snapshot of names, user and language. The object deletes itself when the dialog closes with no
 * further step under way, when nothing was tagged, or when the job finishes.
 */
#include "records/transfer/TransferWinData.h"

#include "core/data/JobCode.h"
#include "core/frame/MainFrame.h"
#include "core/frame/ProcedureNames.h"
#include "core/settings/Globals.h"
#include "core/tagging/TagPayers.h"
#include "records/transfer/GetDataTfrDirs.h"
#include "records/transfer/PayerCopy.h"
#include "records/transfer/SourceFile.h"
#include "records/transfer/TransferJob.h"
#include "records/transfer/TransferPaths.h"

namespace qb {

namespace {

const QString kHelpTopic = QStringLiteral("Transfer_data.htm");

QString procedureName()
{
    return QString::fromLatin1(Procedure::TransferWinData);
}

} // namespace

TransferWinData::TransferWinData(MessageSink& sink, QWidget* owner)
    : QObject(owner), m_sink(sink), m_owner(owner)
{
}

TransferWinData* TransferWinData::start(MessageSink& sink, QWidget* owner)
{
    if (G.User == 0) {
        showOperatorRequired();
        return nullptr;
    }
    auto* procedure = new TransferWinData(sink, owner);
    procedure->m_dialog = new GetDataTfrDirs;
    procedure->m_dialog->onContinue = [procedure] { procedure->tag(); };
    connect(procedure->m_dialog, &Window::closed, procedure, &TransferWinData::endUnlessGoingOn);
    procedure->m_dialog->openModal(owner);
    return procedure;
}

// Called whenever the dialog closes. If tag() returned early, for a missing recipient file or no
// tagging window, neither pointer is set and the object goes with the dialog.
void TransferWinData::endUnlessGoingOn()
{
    if (!m_tagging && !m_job)
        deleteLater();
}

void TransferWinData::tag()
{
    // The From and To files by their own names: the data directory's stay in force.
    const QString from = m_dialog->from();
    const QString to = m_dialog->to();
    m_names = G.fileNames();
    m_names.fileParent = FileNames::payerFile(from);
    m_names.fileChild = FileNames::recipientFile(from);
    m_names.fileParent2 = FileNames::payerFile(to);
    m_names.fileChild2 = FileNames::recipientFile(to);
    // Tagging opens the From payer file with its recipients: a missing recipient file would be
    // created there.
    if (!sourceFileExists(QStringLiteral("Recipient"), m_names.fileChild, procedureName(), m_sink))
        return;
    TagPayers* w =
        TagPayers::create(JobTransferData, sameDirectory(from, G.DataPath), m_names, m_sink);
    if (!w)
        return;
    m_tagging = w;
    w->onFinished = [this](int count) {
        if (count > 0)
            run();
        else
            deleteLater();
    };
    MainFrame::showChild(w);
}

void TransferWinData::run()
{
    PayerCopySnapshot s;
    s.names = m_names;
    // Read from the tagging window, so run() must be called while that window still exists.
    s.user = m_tagging->user();
    s.language = G.Language;
    // The job is given this object's parent as owner, not this object, which deletes itself when
    // the job finishes.
    m_job = TransferJob::start(
        procedureName(), kHelpTopic, [s](Job& job) { return payerCopy(job, s); }, m_sink, parent());
    connect(m_job, &TransferJob::finished, this, &QObject::deleteLater);
}

} // namespace qb
