#include "printing/summaries/PrintDelivery.h"

#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"
#include "platform/print/CurrentPrinter.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/PrinterRenderer.h"

namespace qb {

void PrintDelivery::deliver(std::shared_ptr<const print::PageSource> pages, bool preview,
                            MessageSink& sink, std::function<void(Printed)> done)
{
    using namespace print;
    if (pages->count() == 0) {
        done({});
        return;
    }
    if (!preview) {
        const PrintOutcome o =
            PrinterRenderer(sink, G.Language).print(CurrentPrinter::printer(), *pages);
        done({o == PrintOutcome::Printed, std::nullopt});
        return;
    }
    auto* window = new PreviewWindow(std::move(pages), CurrentPrinter::printer(), sink);
    QObject::connect(window, &PreviewWindow::answered, window, [window, done](PreviewAnswer a) {
        if (a == PreviewAnswer::PrintedAll)
            done({true, std::nullopt});
        else if (a == PreviewAnswer::PrintedCurrentPage)
            done({true, window->currentPage()});
        else
            done({});
    });
    MainFrame::showChild(window, MainFrame::OnClose::Delete);
}

} // namespace qb
