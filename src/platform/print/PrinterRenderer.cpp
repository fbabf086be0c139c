#include "platform/print/PrinterRenderer.h"

#include "platform/MessageSink.h"
#include "platform/print/PagePainter.h"
#include "platform/print/PagesView.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace qb::print {
namespace {

QPageLayout sheetLayout(const Page& page)
{
    const QPageSize size(QSizeF(page.size().width() / 1000.0, page.size().height() / 1000.0),
                         QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

} // namespace

PrintOutcome PrinterRenderer::print(QPrinter& printer, const std::vector<Page>& pages)
{
    return print(printer, PagesView(pages));
}

PrintOutcome PrinterRenderer::print(QPrinter& printer, const PageSource& pages)
{
    if (pages.count() == 0)
        return fail(printer);
    return print(printer, pages, 0, pages.count() - 1);
}

PrintOutcome PrinterRenderer::print(QPrinter& printer, const PageSource& pages, std::size_t first,
                                    std::size_t last)
{
    if (first > last || last >= pages.count() || !printer.isValid())
        return fail(printer);
    std::optional<Page> page = pages.page(first);
    if (!page)
        return fail(printer);
    // Positions are from the paper's corner, not from the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(sheetLayout(*page));
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(printer);
    for (std::size_t i = first; i <= last; ++i) {
        if (i > first) {
            page = pages.page(i);
            if (page)
                printer.setPageLayout(sheetLayout(*page));
            if (!page || !printer.newPage()) {
                painter.end();
                return fail(printer);
            }
        }
        paintPage(painter, *page);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return fail(printer);
    return PrintOutcome::Printed;
}

PrintOutcome PrinterRenderer::fail(const QPrinter& printer)
{
    auto message =
        ownMessage(m_language, u"Not printed", u"The pages could not be sent to the printer|%1.",
                   u"Non imprimé", u"Les pages n'ont pas pu être envoyées à l'imprimante|%1.",
                   MessageIcon::Exclamation);
    const QString name = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                       : printer.printerName();
    message.text = message.text.arg(name);
    m_sink.show(message);
    return PrintOutcome::Failed;
}

} // namespace qb::print
