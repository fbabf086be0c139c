/*
 * Starts an import on a worker and shows its progress in a window. The window and its connections
 * are set up before the job starts, so its end cannot be missed.
 */
#include "records/imports/ImportJob.h"

#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "platform/job/JobRunner.h"
#include "platform/ui/ProcessWindow.h"
#include "records/imports/ImportRecipients.h"

namespace qb {

ProcessWindow* ImportJob::start(const char* procedure, std::shared_ptr<const ImportFormat> format,
                                MessageSink& gui)
{
    const QString name = QString::fromLatin1(procedure);
    auto* window =
        new ProcessWindow(name, QStringLiteral("Imports.htm"), ProcessWindow::ProcessingRecords);
    auto* runner = new JobRunner(name, gui, window);
    window->follow(*runner);
    const Language language = G.Language;
    // Only a cancelled import gets a message box here. `gui` is held by reference and must outlive
    // the window, whose end also ends this connection.
    QObject::connect(runner, &JobRunner::finished, window, [&gui, language](const JobOutcome& o) {
        if (o.status != JobStatus::Cancelled)
            return;
        const bool french = language == Language::French;
        gui.show(OwnMessage{french ? QStringLiteral("Importation annulée")
                                   : QStringLiteral("Import cancelled"),
                            o.message});
    });
    MainFrame::showChild(window, MainFrame::OnClose::Delete);
    // The globals are read here, before the worker starts, so it works on fixed values.
    const ImportSnapshot snapshot{G.fileNames(), G.SelectedPayer, language};
    // Capturing the shared pointer keeps the format alive while the importer refers to it.
    runner->run([format, snapshot](Job& job) {
        return ImportRecipients(*format, snapshot)
            .run(
                job.sink(), [&job] { return job.cancelled(); },
                [&job](std::int64_t imported) {
                    job.progress(imported, 0, QStringLiteral("%1").arg(imported));
                });
    });
    return window;
}

} // namespace qb
