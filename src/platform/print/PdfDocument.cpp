/*
 * Writes a PDF page by page: add() turns a page into a content stream and a page object, and
 * finish() writes the page tree, catalogue and title once all pages are known. Stretches of items
 * that m_runs marks as shared are written once as form objects and then placed by number, on this
 * page and later ones. Call finish() last, after the final add().
 */
#include "platform/print/PdfDocument.h"

#include "platform/print/PdfContent.h"

namespace qb::print {
namespace {

// A text string: UTF-16 with its byte order mark, in hexadecimal.
QByteArray textString(const QString& s)
{
    QByteArray out = "<FEFF";
    // The extra bit keeps leading zeros: "A" is 0x41, becomes 10041, and loses its first digit to
    // give 0041.
    for (QChar c : s)
        out += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return out + '>';
}

QByteArray points(int mils)
{
    // A width of 8500 mils gives 612.000 points.
    return QByteArray::number(mils * 0.072, 'f', 3);
}

} // namespace

PdfDocument::PdfDocument(QIODevice& out, QString title)
    : m_objects(out), m_fonts(m_objects), m_title(std::move(title))
{
    // Reserved early because each page object names its parent m_pages, whose own content is
    // written only in finish().
    m_catalog = m_objects.reserve();
    m_pages = m_objects.reserve();
}

bool PdfDocument::addItems(PdfContent& content, const Page& page, std::size_t begin,
                           std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i)
        if (!content.add(page.items()[i]))
            return false;
    return true;
}

bool PdfDocument::add(Page page)
{
    PdfContent content(m_fonts);
    content.startPage(page.size().height());
    for (const PdfRuns::Piece& piece : m_runs.split(page)) {
        // A negative run marks items that belong to this page alone and go straight into its
        // stream.
        if (piece.run < 0) {
            if (!addItems(content, page, piece.begin, piece.end))
                return false;
            continue;
        }
        if (piece.fresh) {
            // A separate content remembers no state, so the form sets each colour, width and font
            // it needs itself. It has no startPage(), since the page's scale is already in force
            // where the form is placed.
            PdfContent form(m_fonts);
            if (!addItems(form, page, piece.begin, piece.end))
                return false;
            // The form is drawn in the page's own units; its box holds any sheet.
            const QByteArray data = form.take();
            const int object = m_objects.reserve();
            m_objects.writeStream(object,
                                  " /Type /XObject /Subtype /Form"
                                  " /BBox [-100000 -100000 100000 100000] /Resources " +
                                      form.resources(),
                                  data);
            m_runs.setObject(piece.run, object);
        }
        content.place(m_runs.object(piece.run));
    }
    // Taken before the page is moved away on the next line. The pieces index into the page, so
    // passed() must also wait until the loop is done.
    const QSize size = page.size();
    m_runs.passed(std::move(page));
    const QByteArray data = content.take();
    const int stream = m_objects.addStream(QByteArray(), data);
    m_kids.push_back(m_objects.add("<< /Type /Page /Parent " + QByteArray::number(m_pages) +
                                   " 0 R /MediaBox [0 0 " + points(size.width()) + ' ' +
                                   points(size.height()) + "] /Resources " + content.resources() +
                                   " /Contents " + QByteArray::number(stream) + " 0 R >>"));
    return !m_objects.failed();
}

bool PdfDocument::finish()
{
    m_fonts.finish();
    QByteArray kids;
    // Room for four-digit object numbers plus " 0 R "; longer ones just make the array grow.
    kids.reserve(qsizetype(m_kids.size()) * 9);
    for (int kid : m_kids)
        kids += QByteArray::number(kid) + " 0 R ";
    m_objects.write(m_pages, "<< /Type /Pages /Count " +
                                 QByteArray::number(qsizetype(m_kids.size())) + " /Kids [" + kids +
                                 "] >>");
    m_objects.write(m_catalog,
                    "<< /Type /Catalog /Pages " + QByteArray::number(m_pages) + " 0 R >>");
    const int info = m_objects.add("<< /Title " + textString(m_title) + " /Creator " +
                                   textString(QStringLiteral("QB 2009")) + " /Producer " +
                                   textString(QStringLiteral("QB 2009")) + " >>");
    return m_objects.finish(m_catalog, info);
}

} // namespace qb::print
