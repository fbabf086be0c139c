/*
 * Chains the steps of the federal filing run by callbacks: the name dialog's result leads to
 * tag(), the tagging window's count to run(), and the end of the job to the object's deletion.
 * start() returns as soon as the dialog is open, so the object lives on the heap, and a step that
 * ends the chain early must call deleteLater() itself.
 */
#include "filing/federal/RevCanInternetFiling.h"

#include "core/data/DataDictionary.h"
#include "core/data/JobCode.h"
#include "core/frame/MainFrame.h"
#include "core/frame/ProcedureNames.h"
#include "core/settings/Globals.h"
#include "core/tagging/TagPayers.h"
#include "filing/federal/FederalFiling.h"
#include "filing/federal/FilingMessages.h"
#include "filing/federal/RevCanFileName.h"
#include "filing/transmitter/TransmitterRecord.h"

namespace qb {

namespace {

QString procedureName()
{
    return QString::fromLatin1(Procedure::RevCanInternetFiling);
}

// What refuses the job before its dialogs: no transmitter, no federal number, or another run.
// The worker checks them again when it starts.
bool canStart(MessageSink& sink)
{
    DataDictionary d(G.fileNames(), sink);
    d.setProcedure(procedureName());
    if (!d.transmitter.useFile())
        return false;
    const auto t = readTransmitter(d.transmitter);
    if (!t) {
        // readTransmitter() gives nothing both for an empty file and for a failed read.
        // lastError() tells them apart, so this message appears only when no error was recorded.
        if (d.lastError().message == 0)
            sink.show(FilingMessages::transmitterMissing(G.Language));
        return false;
    }
    if (t->FEDMMNUMBER == 0) {
        sink.show(FilingMessages::transmitterNumberMissing(G.Language));
        return false;
    }
    // The lock is only tried here: QLockFile releases it in its destructor when this function
    // returns, so it is not held while the dialogs are open.
    QLockFile lock(federalFilingLockFile(G.ProgramPath));
    if (const auto refused = takeFederalFilingLock(lock, G.Language)) {
        sink.show(*refused);
        return false;
    }
    return true;
}

} // namespace

RevCanInternetFiling::RevCanInternetFiling(MessageSink& sink, QWidget* owner)
    : QObject(owner), m_sink(sink), m_owner(owner)
{
}

RevCanInternetFiling* RevCanInternetFiling::start(MessageSink& sink, QWidget* owner)
{
    if (!canStart(sink))
        return nullptr;
    auto* procedure = new RevCanInternetFiling(sink, owner);
    procedure->m_dialog = new RevCanFileName;
    procedure->m_dialog->onClosed = [procedure](std::optional<FilingFile> file) {
        if (!file) {
            procedure->deleteLater();
            return;
        }
        procedure->m_xml = *file;
        procedure->tag();
    };
    procedure->m_dialog->openModal(owner);
    return procedure;
}

void RevCanInternetFiling::tag()
{
    TagPayers* w = TagPayers::create(JobRevCanXml, true, G.fileNames(), m_sink);
    if (!w) {
        deleteLater();
        return;
    }
    m_tagging = w;
    w->onFinished = [this](int count) {
        if (count > 0)
            run();
        else
            deleteLater();
    };
    MainFrame::showChild(w);
}

void RevCanInternetFiling::run()
{
    // The operator and files of the tagging run, whoever is current when the file is written.
    FederalFilingSnapshot s{G.fileNames(), m_tagging->user(), G.Language, m_xml};
    // The lambda carries its own copy of the snapshot, so the work needs neither this object nor
    // the tagging window. The job is given this object's parent, not this object, which deletes
    // itself on finished.
    m_job = TransferJob::start(
        procedureName(), QStringLiteral("MagFile_Fed.htm"),
        [s](Job& job) { return federalFiling(job, s); }, m_sink, parent());
    connect(m_job, &TransferJob::finished, this, &QObject::deleteLater);
}

} // namespace qb
