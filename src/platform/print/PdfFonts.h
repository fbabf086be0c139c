#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace qb::print {

class PdfObjects;

// The fonts of one PDF file: each font file embedded once, with the widths and the Unicode text
// of the glyphs the file shows.
class PdfFonts {
public:
    // A font at its size, in thousandths of an inch.
    struct Sized {
        int face = 0; // the font's resource, /F<face>
        QRawFont raw; // at the size
        double em = 0;
        double ascent = 0;
        double descent = 0;
        double lineSpacing = 0;
    };
    // One line of text: its glyph ids in hexadecimal, as a PDF string, and its advance.
    struct Line {
        QByteArray hex;
        double width = 0;
    };

    explicit PdfFonts(PdfObjects& objects);
    ~PdfFonts();

    // None when the font's engine has no outline to embed (reported to the objects).
    const Sized* sized(const QFont& font);
    Line line(const Sized& font, const QString& text);
    // The object of face `face`, for a resource dictionary.
    int object(int face) const;

    // The font objects, with what the file used of each.
    void finish();

private:
    struct Face;
    void writeFace(const Face& face);

    PdfObjects& m_objects;
    QHash<QFont, Sized> m_sized;
    std::vector<std::unique_ptr<Face>> m_faces;
};

} // namespace qb::print
