#pragma once

#include "platform/print/Page.h"
#include "platform/print/PdfFonts.h"
#include "platform/print/PdfObjects.h"
#include "platform/print/PdfRuns.h"

#include <QString>

#include <vector>

class QIODevice;

namespace qb::print {

class PdfContent;

// A PDF file written page by page as the pages come: each page's content compressed and
// written at once, the runs of items that pages repeat written once as form objects, the fonts
// at the end. Holds only the page list and the tables of fonts and runs.
class PdfDocument {
public:
    PdfDocument(QIODevice& out, QString title);

    // False when the file failed (error() says why); nothing more is to be added then.
    bool add(Page page);
    bool finish();
    QString error() const { return m_objects.error(); }

private:
    bool addItems(PdfContent& content, const Page& page, std::size_t begin, std::size_t end);

    PdfObjects m_objects;
    PdfFonts m_fonts;
    PdfRuns m_runs;
    QString m_title;
    int m_catalog = 0;
    int m_pages = 0;
    std::vector<int> m_kids;
};

} // namespace qb::print
