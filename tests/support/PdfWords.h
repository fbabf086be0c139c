#pragma once

#include <QRectF>
#include <QString>

#include <map>

namespace qb::test {

struct PdfWord {
    int page;   // from 1
    QRectF box; // thousandths of an inch
};

// The words of a PDF with their boxes, as `pdftotext -bbox` finds them.
std::multimap<QString, PdfWord> pdfWords(const QString& pdf);

} // namespace qb::test
