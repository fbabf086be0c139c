/*
 * Turns page items into PDF operators appended to m_out. Consecutive texts share one BT/ET text
 * object, which endText() closes before a line, a box or a form. The last colour, width, cap and
 * font written are remembered, so an operator goes out only when its value changes. That memory
 * describes a single stream: use a new object for each page or form, and call take() once
 * everything is added. The faces and forms met on the way are what resources() lists.
 */
#include "platform/print/PdfContent.h"

#include "platform/print/PdfFonts.h"

#include <QRectF>

#include <charconv>
#include <cmath>

namespace qb::print {

void PdfContent::startPage(int sheetHeight)
{
    // 0.072 is 72 points over 1000 mils, and the negative factor turns y downwards. For a sheet
    // 11000 high the offset is 792, so y = 0 lands at 792 points, the top, and y = 11000 at 0.
    m_out += "0.072 0 0 -0.072 0 ";
    number(sheetHeight * 0.072);
    m_out += " cm\n";
}

bool PdfContent::add(const PageItem& item)
{
    if (const auto* t = std::get_if<TextItem>(&item))
        return text(*t);
    // Path operators are not allowed inside a text object. The font survives ET, so m_face and
    // m_size stay valid for the next text.
    endText();
    if (const auto* l = std::get_if<LineItem>(&item))
        line(*l);
    else if (const auto* b = std::get_if<BoxItem>(&item))
        box(*b);
    return true;
}

void PdfContent::place(int object)
{
    endText();
    // The object number also serves as the resource name: form 12 is drawn as /X12, and
    // resources() maps that name to "12 0 R".
    m_forms.insert(object);
    // Saved and restored: the state the form sets is not the page's afterwards.
    m_out += "q /X";
    number(object);
    m_out += " Do Q\n";
}

QByteArray PdfContent::take()
{
    endText();
    return std::exchange(m_out, QByteArray());
}

QByteArray PdfContent::resources() const
{
    QByteArray out = "<<";
    if (!m_faces.empty()) {
        out += " /Font <<";
        for (int face : m_faces)
            out += " /F" + QByteArray::number(face) + ' ' +
                   QByteArray::number(m_fonts.object(face)) + " 0 R";
        out += " >>";
    }
    if (!m_forms.empty()) {
        out += " /XObject <<";
        for (int form : m_forms)
            out += " /X" + QByteArray::number(form) + ' ' + QByteArray::number(form) + " 0 R";
        out += " >>";
    }
    return out + " >>";
}

// Placed as drawText places lines in a box: each line by its advance across, the lines together
// by the font's ascent and descent down.
bool PdfContent::text(const TextItem& t)
{
    if (t.text.isEmpty())
        return true;
    const PdfFonts::Sized* font = m_fonts.sized(t.font);
    if (!font)
        return false;
    const QStringList lines = t.text.split(u'\n');
    // QRectF's right and bottom are the true edges: for x 100 and width 500 right() is 600, where
    // QRect would give 599.
    const QRectF box(t.box);
    // Three lines take two line spacings plus one ascent and one descent.
    const double height =
        double(lines.size() - 1) * font->lineSpacing + font->ascent + font->descent;
    double top = box.top();
    if (t.alignment & Qt::AlignBottom)
        top = box.bottom() - height;
    else if (t.alignment & Qt::AlignVCenter)
        top = box.top() + (box.height() - height) / 2;
    setFill(qRgb(0, 0, 0));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still counts in `i`, so the lines below keep their
        // place.
        if (lines[i].isEmpty())
            continue;
        const PdfFonts::Line line = m_fonts.line(*font, lines[i]);
        double x = box.left();
        if (t.alignment & Qt::AlignRight)
            x = box.right() - line.width;
        else if (t.alignment & Qt::AlignHCenter)
            x = box.left() + (box.width() - line.width) / 2;
        const double baseline = top + font->ascent + double(i) * font->lineSpacing;
        if (!m_inText) {
            m_out += "BT\n";
            m_inText = true;
        }
        // m_face starts at -1, so the first text in a stream selects its font and enters it in
        // m_faces, even if another stream already used it.
        if (font->face != m_face || font->em != m_size) {
            m_faces.insert(font->face);
            m_face = font->face;
            m_size = font->em;
            m_out += "/F";
            number(m_face);
            m_out += ' ';
            number(m_size);
            m_out += " Tf\n";
        }
        // The text matrix turns the glyphs upright again in the page's y-down space.
        m_out += "1 0 0 -1 ";
        number(x);
        m_out += ' ';
        number(baseline);
        m_out += " Tm ";
        m_out += line.hex;
        m_out += " Tj\n";
    }
    return true;
}

void PdfContent::line(const LineItem& l)
{
    setStroke(l.width, 0);
    number(l.line.x1());
    m_out += ' ';
    number(l.line.y1());
    m_out += " m ";
    number(l.line.x2());
    m_out += ' ';
    number(l.line.y2());
    m_out += " l S\n";
}

void PdfContent::box(const BoxItem& b)
{
    auto rect = [this, &b] {
        number(b.box.x());
        m_out += ' ';
        number(b.box.y());
        m_out += ' ';
        number(b.box.width());
        m_out += ' ';
        number(b.box.height());
    };
    // The fill comes first, so that the frame is drawn over its edge.
    if (b.fill) {
        setFill(b.fill->rgb());
        rect();
        m_out += " re f\n";
    }
    // Width 0 has to be skipped here, as PDF draws a stroke of width 0 as the thinnest line the
    // device can show.
    if (b.width > 0) {
        setStroke(b.width, 2);
        rect();
        m_out += " re S\n";
    }
}

void PdfContent::endText()
{
    if (!m_inText)
        return;
    m_out += "ET\n";
    m_inText = false;
}

void PdfContent::setFill(QRgb rgb)
{
    // m_fill starts without a value, so the first colour is written even when it is black.
    if (m_fill == rgb)
        return;
    m_fill = rgb;
    if (qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb)) {
        number(qRed(rgb) / 255.0);
        m_out += " g\n";
        return;
    }
    number(qRed(rgb) / 255.0);
    m_out += ' ';
    number(qGreen(rgb) / 255.0);
    m_out += ' ';
    number(qBlue(rgb) / 255.0);
    m_out += " rg\n";
}

// Frames are square-capped and mitred, lines butt-capped, as the painter draws them.
void PdfContent::setStroke(int width, int cap)
{
    // Strokes are only ever black and mitred here, so colour and join are set once per stream.
    if (!m_strokeBlack) {
        m_out += "0 G 0 j\n";
        m_strokeBlack = true;
    }
    if (width != m_width) {
        m_width = width;
        number(width);
        m_out += " w\n";
    }
    if (cap != m_cap) {
        m_cap = cap;
        number(cap);
        m_out += " J\n";
    }
}

// Three decimals: a millionth of an inch, finer than any device.
void PdfContent::number(double v)
{
    char buffer[32];
    // Trailing zeros are then trimmed: 0.5 becomes "0.500" and goes out as "0.5", 100 becomes
    // "100.000" and goes out as "100". The point stops the trimming, so the zeros of a whole
    // number stay.
    const double rounded = std::round(v * 1000.0) / 1000.0;
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
    // A value too long for the buffer is written as 0, which keeps the operator's operand count
    // right.
    if (ec != std::errc()) {
        m_out += '0';
        return;
    }
    char* last = end;
    while (last > buffer && last[-1] == '0')
        --last;
    if (last > buffer && last[-1] == '.')
        --last;
    m_out.append(buffer, last - buffer);
}

void PdfContent::number(int v)
{
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    m_out.append(buffer, ec == std::errc() ? end - buffer : 0);
}

} // namespace qb::print
