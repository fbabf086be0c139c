#pragma once

#include "platform/print/PageItem.h"

#include <QByteArray>
#include <QRgb>

#include <optional>
#include <set>

namespace qb::print {

class PdfFonts;

// The operators of one content stream, a page's or a form's, in thousandths of an inch from the
// sheet's top left corner: each item drawn as the painter draws it. The graphics state is set
// only where it changes.
class PdfContent {
public:
    explicit PdfContent(PdfFonts& fonts) : m_fonts(fonts) {}

    // The page's scale, from points with y up to thousandths of an inch with y down.
    void startPage(int sheetHeight);
    // False when the item's font cannot be written (reported to the fonts' objects).
    bool add(const PageItem& item);
    // Draws form object `object`.
    void place(int object);

    QByteArray take();
    // The /Resources dictionary of the fonts and forms drawn.
    QByteArray resources() const;

private:
    bool text(const TextItem& t);
    void line(const LineItem& l);
    void box(const BoxItem& b);
    void endText();
    void setFill(QRgb rgb);
    void setStroke(int width, int cap);
    void number(double v);
    void number(int v);

    PdfFonts& m_fonts;
    QByteArray m_out;
    std::set<int> m_faces;
    std::set<int> m_forms;
    bool m_inText = false;
    std::optional<QRgb> m_fill;
    bool m_strokeBlack = false;
    int m_width = -1;
    int m_cap = -1;
    int m_face = -1;
    double m_size = -1;
};

} // namespace qb::print
