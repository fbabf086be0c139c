/*
 * Prints the pages at once or opens the preview on them, then tells `done` what reached the
 * printer. An empty run and a direct print call `done` before deliver() returns; a preview calls
 * it later, from the window's answer. `sink` is held by reference until then, so it must outlive
 * the preview.
 */
#include "printing/summaries/PrintDelivery.h"

#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "platform/print/CurrentPrinter.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/PrinterRenderer.h"
#include "printing/dialogs/SavedPdfMessage.h"

#include <QPrinter>

namespace qb {

void PrintDelivery::deliver(std::shared_ptr<const print::PageSource> pages, bool preview,
                            MessageSink& sink, std::function<void(Printed)> done)
{
    using namespace print;
    if (pages->count() == 0) {
        done({});
        return;
    }
    // Into a file, the job's last word names it.
    QPrinter& printer = CurrentPrinter::printer();
    // An empty name stands for any output other than PDF and keeps saved() silent.
    const QString file =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    const auto saved = [file, &sink](std::size_t count) {
        if (!file.isEmpty())
            sink.show(savedPdfMessage({{file, count}}, G.Language));
    };
    if (!preview) {
        const PrintOutcome o = PrinterRenderer(sink, G.Language).print(printer, *pages);
        if (o == PrintOutcome::Printed)
            saved(pages->count());
        // `done` runs after a failed print too, with `any` false.
        done({o == PrintOutcome::Printed, std::nullopt});
        return;
    }
    // Counted before the move below, which leaves `pages` null.
    const std::size_t count = pages->count();
    auto* window = new PreviewWindow(std::move(pages), printer, sink);
    QObject::connect(window, &PreviewWindow::answered, window,
                     [window, done, saved, count](PreviewAnswer a) {
                         if (a == PreviewAnswer::PrintedAll) {
                             saved(count);
                             done({true, std::nullopt});
                         } else if (a == PreviewAnswer::PrintedCurrentPage) {
                             // The message counts one page whatever the run's length: one page
                             // printed out of twelve gives 1, not 12.
                             saved(1);
                             done({true, window->currentPage()});
                         } else {
                             done({});
                         }
                     });
    MainFrame::showChild(window, MainFrame::OnClose::Delete);
}

} // namespace qb
