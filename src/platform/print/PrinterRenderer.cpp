#include "platform/print/PrinterRenderer.h"

#include "platform/MessageSink.h"
#include "platform/print/PagePainter.h"
#include "platform/print/PagesView.h"
#include "platform/print/PrintFailure.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace qb::print {
namespace {

QPageLayout sheetLayout(const Page& page)
{
    // FuzzyMatch lets a size within a small tolerance of a standard one count as that standard
    // size.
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
        return fail(printer, PrintFailure::Cause::NoPage);
    return print(printer, pages, 0, pages.count() - 1);
}

PrintOutcome PrinterRenderer::print(QPrinter& printer, const PageSource& pages, std::size_t first,
                                    std::size_t last)
{
    if (first > last || last >= pages.count())
        return fail(printer, PrintFailure::Cause::NoPage);
    // Qt's PDF printer without a file (what Qt makes of the system's printer when none is
    // installed) would start its job and then fail to begin it, staying active for good and
    // refusing every later change: a PDF file chosen, another printer. It is never started.
    const QString name = printer.printerName();
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    if (!printer.isValid() || (pdf && printer.outputFileName().isEmpty()) ||
        (!pdf && !name.isEmpty() && !QPrinterInfo::availablePrinterNames().contains(name)))
        return fail(printer, PrintFailure::Cause::NotInstalled);
    // A page that cannot be read back was reported by its source.
    std::optional<Page> page = pages.page(first);
    if (!page)
        return PrintOutcome::Failed;
    // Positions are from the paper's corner, not from the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(sheetLayout(*page));
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(printer, PrintFailure::Cause::Refused);
    for (std::size_t i = first; i <= last; ++i) {
        if (i > first) {
            page = pages.page(i);
            if (!page) {
                painter.end();
                return PrintOutcome::Failed;
            }
            printer.setPageLayout(sheetLayout(*page));
            if (!printer.newPage()) {
                painter.end();
                return fail(printer, PrintFailure::Cause::Error);
            }
        }
        paintPage(painter, *page);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return fail(printer, PrintFailure::Cause::Error);
    return PrintOutcome::Printed;
}

PrintOutcome PrinterRenderer::fail(const QPrinter& printer, PrintFailure::Cause cause)
{
    m_sink.show(PrintFailure::message(printer, cause, m_language));
    return PrintOutcome::Failed;
}

} // namespace qb::print
