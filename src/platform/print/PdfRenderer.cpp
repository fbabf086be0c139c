/*
 * Writes a source of pages to a PDF file and turns a failure at any step into one message and the
 * answer Failed. Pages are read one by one, each given to the document before the next is read. An
 * empty source or an unreadable first page is reported before the file is opened.
 */
#include "platform/print/PdfRenderer.h"

#include "platform/MessageSink.h"
#include "platform/print/PagesView.h"
#include "platform/print/PdfDocument.h"

#include <QSaveFile>

namespace qb::print {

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
    PdfDocument document(file, title);
    for (std::size_t i = 0;; ++i) {
        // Moves the page out, leaving `page` to be filled again below before the next turn.
        if (!document.add(std::move(*page))) {
            file.cancelWriting();
            return fail(path, document.error());
        }
        if (i + 1 == pages.count())
            break;
        page = pages.page(i + 1);
        if (!page) {
            file.cancelWriting();
            return fail(path, QStringLiteral("a page could not be read back"));
        }
    }
    if (!document.finish()) {
        file.cancelWriting();
        return fail(path, document.error());
    }
    // The file takes its place only here, so commit() can still fail after all pages were written.
    if (!file.commit())
        return fail(path, file.errorString());
    return PrintOutcome::Printed;
}

PrintOutcome PdfRenderer::fail(const QString& path, const QString& reason)
{
    auto message = ownMessage(
        m_language, u"Not printed", u"The PDF file %1 could not be written:|%2.", u"Non imprimé",
        u"Le fichier PDF %1 n'a pas pu être écrit :|%2.", MessageIcon::Exclamation);
    // The two argument form replaces both markers in one pass, so a "%2" inside the path stays as
    // it is.
    message.text = message.text.arg(path, reason);
    m_sink.show(message);
    return PrintOutcome::Failed;
}

} // namespace qb::print
