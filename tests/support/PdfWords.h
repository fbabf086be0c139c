#pragma once

#include <QRectF>
#include <QString>

#include <map>
#include <vector>

namespace qb::test {

struct PdfWord {
    int page;   // from 1
    QRectF box; // thousandths of an inch
};

// The words of a PDF with their boxes, as `pdftotext -bbox` finds them.
std::multimap<QString, PdfWord> pdfWords(const QString& pdf);

// The same words in the order of the file, each with its page counted from 0.
struct PdfText {
    int page;
    QString text;
    QRectF box; // thousandths of an inch from the top left corner of the page
};
std::vector<PdfText> pdfWordList(const QString& pdf);

// True when every word of `text` stands on `page` inside `box` (a point of tolerance).
bool inside(const std::vector<PdfText>& words, int page, const QString& text, QRectF box);

// The words on `page` that stand inside `box`, joined by blanks.
QString textIn(const std::vector<PdfText>& words, int page, QRectF box);

} // namespace qb::test
