#include "platform/print/PdfRenderer.h"

#include "platform/MessageSink.h"
#include "platform/print/PagePainter.h"
#include "platform/print/PagesView.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace qb::print {
namespace {

QPageSize sheet(const Page& page)
{
    return QPageSize(QSizeF(page.size().width() / 1000.0, page.size().height() / 1000.0),
                     QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

} // namespace

PrintOutcome PdfRenderer::write(const QString& path, const std::vector<Page>& pages,
                                const QString& title)
{
    return write(path, PagesView(pages), title);
}

PrintOutcome PdfRenderer::write(const QString& path, const PageSource& pages, const QString& title)
{
    if (pages.count() == 0)
        return fail(path, QStringLiteral("no page"));
    std::optional<Page> page = pages.page(0);
    if (!page)
        return fail(path, QStringLiteral("a page could not be read back"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("QB 2009"));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(sheet(*page));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(path, QStringLiteral("PDF"));
        for (std::size_t i = 0; i < pages.count(); ++i) {
            if (i > 0) {
                page = pages.page(i);
                if (!page) {
                    painter.end();
                    return fail(path, QStringLiteral("a page could not be read back"));
                }
                writer.setPageSize(sheet(*page));
                writer.newPage();
            }
            paintPage(painter, *page);
        }
        painter.end();
    }
    if (!file.commit())
        return fail(path, file.errorString());
    return PrintOutcome::Printed;
}

PrintOutcome PdfRenderer::fail(const QString& path, const QString& reason)
{
    auto message = ownMessage(
        m_language, u"Not printed", u"The PDF file %1 could not be written:|%2.", u"Non imprimé",
        u"Le fichier PDF %1 n'a pas pu être écrit :|%2.", MessageIcon::Exclamation);
    message.text = message.text.arg(path, reason);
    m_sink.show(message);
    return PrintOutcome::Failed;
}

} // namespace qb::print
