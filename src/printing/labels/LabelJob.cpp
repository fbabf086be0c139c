/*
 * Runs a label job as a chain of steps joined by callbacks: tagging, dialogs, test rows, the
 * worker that makes the pages, and delivery. The job object lives on the heap between the steps,
 * and each ending after tagging deletes it with deleteLater(). The place on the sheet travels in
 * m_choices.skip from the dialog through the test rows to the run, and is saved again after the
 * labels are printed.
 */
#include "printing/labels/LabelJob.h"

#include "core/data/JobCode.h"
#include "core/frame/MainFrame.h"
#include "core/frame/ProcedureNames.h"
#include "core/settings/Globals.h"
#include "core/settings/Settings.h"
#include "core/tagging/TagPayers.h"
#include "core/tagging/TagRecipients.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/ProcessWindow.h"
#include "printing/dialogs/FnAlignment.h"
#include "printing/dialogs/FnSelectPrinterLabels.h"
#include "printing/dialogs/PrinterSetUp.h"
#include "printing/summaries/PrintDelivery.h"
#include "printing/summaries/PrintWorker.h"

namespace qb {

namespace {
const QString kSection = QStringLiteral("Labels");
}

// The main frame is the parent, so a job still waiting for a step is destroyed with it.
LabelJob::LabelJob(LabelRun::Kind kind, MessageSink& sink)
    : QObject(MainFrame::instance()), m_kind(kind), m_sink(sink)
{
}

void LabelJob::start(LabelRun::Kind kind, int mode, MessageSink& sink)
{
    const int job = kind == LabelRun::Kind::Payers ? JobPayerLabels : JobRecipientLabels;
    TagWindow* tags = nullptr;
    // Only recipient labels in mode 1 tag recipients. Recipient labels in mode 2 tag payers, and
    // so do payer labels whatever the mode.
    if (kind == LabelRun::Kind::Recipients && mode == 1)
        tags = TagRecipients::create(job, sink);
    else
        tags = TagPayers::create(job, true, G.fileNames(), sink);
    if (!tags)
        return;
    auto* labels = new LabelJob(kind, sink);
    // Set before the window is shown, so the job is ready whenever tagging ends.
    tags->onFinished = [labels](int count) { labels->tagged(count); };
    MainFrame::showChild(tags, MainFrame::OnClose::Delete);
}

bool LabelJob::savePosition(int position, MessageSink& sink)
{
    IniFile ini(G.iniPath());
    // The report is made only when the write fails.
    return ini.writeInt(kSection, QStringLiteral("SkipQty"), position) ||
           reportSettingsNotSaved(ini, sink);
}

void LabelJob::tagged(int count)
{
    // The tagging window is closing: the dialogs come after it is gone.
    QMetaObject::invokeMethod(
        this,
        [this, count] {
            m_count = count;
            const int job = m_kind == LabelRun::Kind::Payers ? JobPayerLabels : JobRecipientLabels;
            // Nothing tagged ends the job just as a cancelled dialog does, without showing the
            // dialog.
            const auto choices = count > 0
                                     ? FnSelectPrinterLabels::run(job, G.iniPath(), G.Language,
                                                                  m_sink, MainFrame::instance())
                                     : std::nullopt;
            // The current printer is changed only once there are choices; a printer that cannot be
            // selected has already been reported.
            if (!choices ||
                !useChosenPrinter(choices->printer, choices->paperTray, true, m_sink, G.Language)) {
                deleteLater();
                return;
            }
            m_choices = *choices;
            // Test rows and labels take file names, user and language from this snapshot, so both
            // work from the same values.
            m_snapshot = {G.fileNames(), G.User, G.Language, QString()};
            IniFile ini(G.iniPath());
            const auto offsets = AlignmentLoop(kSection).run(
                ini, [] { return FnAlignment::run(G.Language, MainFrame::instance()); },
                [this](AlignmentOffsets o) { testRow(o); }, m_sink);
            if (!offsets) {
                deleteLater();
                return;
            }
            produce(*offsets);
        },
        Qt::QueuedConnection);
}

void LabelJob::testRow(AlignmentOffsets offsets)
{
    // One row, made here: it is small. A printed test row moves the sheet's place on.
    PrintedPages row;
    // A new run for each test, because the row before it may have moved m_choices.skip.
    LabelRun(m_snapshot, m_kind, m_choices, offsets, true).run(m_sink, {}, row);
    const int position = row.position;
    PrintDelivery::deliver(row.source(), false, m_sink, [this, position](PrintDelivery::Printed p) {
        // The place moves on in memory only after it was saved, so the two agree. It is captured
        // by value because the row is local to this method.
        if (p.any && savePosition(position, m_sink))
            m_choices.skip = position;
    });
}

void LabelJob::produce(AlignmentOffsets offsets)
{
    const LabelRun run(m_snapshot, m_kind, m_choices, offsets);
    const char* procedure = m_kind == LabelRun::Kind::Payers ? Procedure::MailingLabelsPayer
                                                             : Procedure::MailingLabelsRecipient;
    // The work holds its own copy of the run, as the local one is gone when this method returns.
    ProcessWindow* window = PrintWorker::start(
        procedure, QStringLiteral("Mailing_Labels.htm"), m_count,
        [run](MessageSink& sink, const RunSteps& steps, PrintedPages& out) {
            return run.run(sink, steps, out);
        },
        m_sink,
        [this](PrintedPages& pages) {
            // Set before delivery starts: if the window is destroyed meanwhile, the handler below
            // must leave the job alive for the delivery callback.
            m_delivering = true;
            const int position = pages.position;
            PrintDelivery::deliver(pages.source(), false, m_sink,
                                   [this, position](PrintDelivery::Printed p) {
                                       // When nothing was printed the saved place stays as it was,
                                       // but the job ends either way.
                                       if (p.any)
                                           savePosition(position, m_sink);
                                       deleteLater();
                                   });
        });
    // A window that closes without handing over pages starts no delivery, so the job has to be
    // ended here.
    connect(window, &QObject::destroyed, this, [this] {
        if (!m_delivering)
            deleteLater();
    });
}

} // namespace qb
