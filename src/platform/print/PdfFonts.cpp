/*
 * Turns text into glyph strings for the page content and later writes the font objects those
 * strings need. sized() maps a QFont to a face, made with a reserved object number when its family
 * and style are first met, and line() encodes a string while noting in the face's `used` map the
 * glyphs it shows. finish() builds each face's widths and Unicode map from that record, so it has
 * to come after the last line(). Failures go to the PdfObjects shared with the rest of the
 * document.
 */
#include "platform/print/PdfFonts.h"

#include "platform/print/PdfObjects.h"
#include "platform/print/PrintFonts.h"
#include "platform/print/TrueTypeFile.h"

#include <QMutex>
#include <QtEndian>

#include <cmath>
#include <optional>

namespace qb::print {
namespace {

struct FontFile {
    QByteArray compressed;
    // Size before compression, which /Length1 states. /Length gets the compressed size.
    qsizetype length = 0;
};

// A font file is the same in every PDF of a run of the program: put together and compressed
// once. The key is the face's family and style.
std::optional<FontFile> fontFile(const QString& key, const QRawFont& raw)
{
    // The cache is static, so documents on different threads share it and each access takes the
    // lock.
    static QMutex mutex;
    static QHash<QString, FontFile> files;
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = files.constFind(key); it != files.cend())
            return *it;
    }
    // Built outside the lock, so a large font does not hold up other threads. Two threads may both
    // build one key, in which case the later insert replaces the earlier. A failure is not cached:
    // the next call tries again.
    const std::optional<QByteArray> file = trueTypeFile(raw);
    if (!file)
        return std::nullopt;
    const std::optional<QByteArray> compressed = PdfObjects::deflate(*file);
    if (!compressed)
        return std::nullopt;
    const FontFile made{*compressed, file->size()};
    const QMutexLocker lock(&mutex);
    files.insert(key, made);
    return made;
}

// Fills the digits from the right, so 0x1F gives "001F". Only the low 16 bits fit, the size of a
// glyph id or of one UTF-16 unit.
QByteArray hex4(quint32 v)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out(4, '0');
    for (int i = 3; i >= 0; --i, v >>= 4)
        out[i] = digits[v & 0xf];
    return out;
}

// A character beyond 16 bits becomes a surrogate pair of eight digits: 'A' gives "0041", U+1F600
// gives "D83DDE00".
QByteArray utf16Hex(char32_t c)
{
    const QString s = QString::fromUcs4(&c, 1);
    QByteArray out;
    for (QChar u : s)
        out += hex4(u.unicode());
    return out;
}

// Keeps ASCII letters and digits, since a space or a delimiter would end a PDF name early: "DejaVu
// Sans" gives "DejaVuSans". A name with nothing left becomes "Font".
QByteArray pdfName(const QString& s)
{
    QByteArray out;
    for (QChar c : s)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out.append(char(c.unicode()));
    return out.isEmpty() ? QByteArrayLiteral("Font") : out;
}

} // namespace

struct PdfFonts::Face {
    QString key;
    QRawFont raw; // at its design size: advances in font units
    // Reserved when the face is made, so pages can refer to the font before writeFace() writes it.
    int object = 0;
    // Ordered by glyph, which the grouping of widths in writeFace() relies on.
    std::map<quint32, std::pair<int, char32_t>> used; // glyph: width in 1/1000 em, character
};

PdfFonts::PdfFonts(PdfObjects& objects) : m_objects(objects) {}

// Defined here, where Face is complete: the unique_ptr in m_faces cannot delete an incomplete
// type.
PdfFonts::~PdfFonts() = default;

// The result points into m_sized, where a later insert may move it, so it is to be used before
// another font is asked for.
const PdfFonts::Sized* PdfFonts::sized(const QFont& font)
{
    if (const auto it = m_sized.constFind(font); it != m_sized.cend())
        return &*it;
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) {
        m_objects.fail(QStringLiteral("the font %1 has no outlines").arg(font.family()));
        return nullptr;
    }
    // The size is not in the key: 10 and 12 point of one style are two entries in m_sized but
    // share one face and one embedded file.
    const QString key = raw.familyName() + u'/' + raw.styleName();
    int face = 0;
    // The index found is also the number in the resource name, so faces are only ever appended.
    while (face < int(m_faces.size()) && m_faces[std::size_t(face)]->key != key)
        ++face;
    if (face == int(m_faces.size())) {
        auto made = std::make_unique<Face>();
        made->key = key;
        made->raw = raw;
        made->raw.setPixelSize(raw.unitsPerEm());
        made->object = m_objects.reserve();
        m_faces.push_back(std::move(made));
    }
    Sized s;
    // A font set in points has a pixelSize() of -1 and is converted: 12 points give 12 * 1000 / 72
    // = 166.7.
    s.face = face;
    // A font in pixels is sized in thousandths of an inch.
    s.em = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 1000.0 / 72.0;
    s.raw = raw;
    s.raw.setPixelSize(s.em);
    const QRectF box = lineBox(font, QString());
    // The box is taken as measured from the baseline with y downwards: a top of -90 and a height
    // of 120 give an ascent of 90 and a descent of 30.
    s.ascent = -box.top();
    s.descent = box.height() - s.ascent;
    s.lineSpacing = box.height() + s.raw.leading();
    return &*m_sized.insert(font, s);
}

PdfFonts::Line PdfFonts::line(const Sized& font, const QString& text)
{
    Line line;
    const QList<quint32> glyphs = font.raw.glyphIndexesForString(text);
    const QList<QPointF> advances =
        font.raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    const QList<uint> chars = text.toUcs4();
    Face& face = *m_faces[std::size_t(font.face)];
    line.hex.reserve(glyphs.size() * 4 + 2);
    line.hex.append('<');
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const quint32 glyph = glyphs[i];
        line.hex += hex4(glyph);
        // The advances are at the font's em, so the width adds up in thousandths of an inch.
        line.width += advances[i].x();
        // Only a glyph's first use is recorded. If two characters share a glyph, the Unicode map
        // gives the first one met.
        if (face.used.find(glyph) == face.used.end()) {
            const QList<QPointF> design =
                face.raw.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
            // Normalised to an em of 1000, whatever size the text has: an advance of 1139 on a
            // 2048 unit em gives 556.
            const int width = int(std::lround(design[0].x() * 1000.0 / face.raw.pixelSize()));
            // One glyph a character but for surrogate pairs, which are one of each.
            const char32_t c = glyphs.size() == text.size()    ? char32_t(text[i].unicode())
                               : glyphs.size() == chars.size() ? char32_t(chars[i])
                                                               : char32_t(0xFFFD);
            // When the glyph count matches neither length, no character can be paired with the
            // glyph and U+FFFD is recorded.
            face.used.emplace(glyph, std::make_pair(width, c));
        }
    }
    line.hex.append('>');
    return line;
}

int PdfFonts::object(int face) const
{
    return m_faces[std::size_t(face)]->object;
}

void PdfFonts::finish()
{
    for (const auto& face : m_faces)
        writeFace(*face);
}

// Writes the parts before the objects that refer to them, ending with the font itself under the
// number reserved in sized().
void PdfFonts::writeFace(const Face& face)
{
    const std::optional<FontFile> file = fontFile(face.key, face.raw);
    if (!file) {
        m_objects.fail(QStringLiteral("the font %1 could not be embedded").arg(face.key));
        return;
    }
    const QByteArray name = pdfName(face.raw.familyName()) + '-' + pdfName(face.raw.styleName());
    // Font units to thousandths of an em: with 2048 units, an ascent of 1854 is written as 905.
    const double unit = 1000.0 / face.raw.pixelSize();
    auto scaled = [unit](qreal v) { return QByteArray::number(std::lround(v * unit)); };

    // From here on the name hides the function fontFile() called above. The data is already
    // deflated, so it goes to writeCompressed() and not to writeStream().
    const int fontFile = m_objects.reserve();
    m_objects.writeCompressed(fontFile, " /Length1 " + QByteArray::number(file->length),
                              file->compressed);

    const QByteArray head = face.raw.fontTable("head");
    QByteArray bbox = "0 0 1000 1000";
    // A whole `head` table has 54 bytes, with the units per em at 18 and the signed box corners
    // from 36. With a shorter table the default box stays.
    if (head.size() >= 54) {
        const auto* h = reinterpret_cast<const uchar*>(head.constData());
        const double perEm = qFromBigEndian<quint16>(h + 18);
        auto at = [&](int offset) {
            return QByteArray::number(
                std::lround(qFromBigEndian<qint16>(h + offset) * 1000.0 / perEm));
        };
        bbox = at(36) + ' ' + at(38) + ' ' + at(40) + ' ' + at(42);
    }
    // The fixed pitch field takes the four bytes at offset 12, hence the check for 16.
    const bool fixed = face.raw.fontTable("post").size() >= 16 &&
                       qFromBigEndian<quint32>(face.raw.fontTable("post").constData() + 12) != 0;
    // Flag 32 marks a nonsymbolic font and 1 a fixed pitch. Qt gives the descent as a positive
    // number and PDF wants it below zero, hence the minus sign in the text.
    const int descriptor =
        m_objects.add("<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
                      QByteArray::number(fixed ? 33 : 32) + " /FontBBox [" + bbox +
                      "] /ItalicAngle 0 /Ascent " + scaled(face.raw.ascent()) + " /Descent -" +
                      scaled(face.raw.descent()) + " /CapHeight " + scaled(face.raw.capHeight()) +
                      " /StemV 80 /FontFile2 " + QByteArray::number(fontFile) + " 0 R >>");

    QByteArray widths;
    // Starts at -2 so that glyph 0 opens a group. From -1 it would pass for the next of a run and
    // get no bracket.
    qint64 last = -2;
    // Consecutive glyphs share one bracket: glyphs 5, 6 and 9 with widths 500, 600 and 250 give "5
    // [500 600] 9 [250]".
    for (const auto& [glyph, use] : face.used) {
        if (qint64(glyph) != last + 1)
            widths += (last >= 0 ? "] " : "") + QByteArray::number(glyph) + " [";
        else
            widths += ' ';
        widths += QByteArray::number(use.first);
        last = glyph;
    }
    if (last >= 0)
        widths += ']';
    // With the identity mapping a code in the text is the glyph id itself, which is what line()
    // writes.
    const int cidFont = m_objects.add(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
        " /FontDescriptor " +
        QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W [" + widths + "] >>");

    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Lines such as "<0024> <0041>", glyph 36 shown for 'A', let a reader copy and search the
    // text. Glyph 0, the missing glyph, is left out.
    std::vector<QByteArray> entries;
    for (const auto& [glyph, use] : face.used)
        if (glyph != 0)
            entries.push_back('<' + hex4(glyph) + "> <" + utf16Hex(use.second) + ">\n");
    // A block holds at most a hundred.
    for (std::size_t i = 0; i < entries.size(); i += 100) {
        // 250 entries make blocks of 100, 100 and 50, each headed by its own count.
        const std::size_t n = std::min<std::size_t>(100, entries.size() - i);
        cmap += QByteArray::number(qsizetype(n)) + " beginbfchar\n";
        for (std::size_t j = i; j < i + n; ++j)
            cmap += entries[j];
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const int toUnicode = m_objects.addStream(QByteArray(), cmap);

    m_objects.write(face.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                     " /Encoding /Identity-H /DescendantFonts [" +
                                     QByteArray::number(cidFont) + " 0 R] /ToUnicode " +
                                     QByteArray::number(toUnicode) + " 0 R >>");
}

} // namespace qb::print
