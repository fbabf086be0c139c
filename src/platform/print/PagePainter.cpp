#include "platform/print/PagePainter.h"

#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace qb::print {
namespace {

struct Scale {
    double x;
    double y;
    QRectF rect(QRect r) const { return {r.x() * x, r.y() * y, r.width() * x, r.height() * y}; }
    QPointF point(QPoint p) const { return {p.x() * x, p.y() * y}; }
};

// A text laid out once for a font at a device's resolution: its glyphs, where each stands from
// the line's top left corner, and the line's size. Only indexes and positions are kept, never a
// QRawFont, whose font engine belongs to the thread that made it.
struct Laid {
    QFont font; // for the device, a font in pixels turned into points
    QList<quint32> glyphs;
    QList<QPointF> positions;
    qreal width = 0;
    qreal height = 0;
    bool asGlyphs = false; // false: left to drawText (several lines, or glyphs of other fonts)
};

struct LaidKey {
    QString text;
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    bool operator==(const LaidKey&) const = default;
};

size_t qHash(const LaidKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.dpiX, k.dpiY);
}

// A font in pixels is sized in thousandths of an inch: in points, for any device.
QFont inPoints(QFont font)
{
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 1000.0);
    return font;
}

Laid laidOut(const LaidKey& key, const QPaintDevice* device)
{
    Laid l;
    l.font = QFont(inPoints(key.font), device);
    if (key.text.contains(u'\n'))
        return l;
    QTextLayout layout(key.text, l.font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return l;
    }
    line.setLineWidth(1e9);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().rawFont() != QRawFont::fromFont(l.font))
        return l;
    l.glyphs = runs.front().glyphIndexes();
    // Whole device dots: a PDF then writes each glyph's place in a few digits instead of ten,
    // and a page of captions compresses and prints in half the time. A dot is at most 1/300 inch.
    l.positions = runs.front().positions();
    for (QPointF& p : l.positions)
        p = QPointF(std::round(p.x()), std::round(p.y()));
    l.width = line.naturalTextWidth();
    l.height = line.height();
    l.asGlyphs = true;
    return l;
}

// Laying a text out is most of the cost of drawing it, and a form's captions come back on every
// sheet. A text is kept laid out from the second time it is drawn: the names and amounts of the
// slips, most seen once, are drawn by drawText at no more cost than before. Two generations of
// each: what was used in the last one is carried into the next, so the captions stay while the
// ever new values pass through. Nothing when the text is seen for the first time.
std::optional<Laid> laid(const QString& text, const QFont& font, const QPaintDevice* device)
{
    constexpr qsizetype kGeneration = 4096;
    static QMutex mutex;
    static QHash<LaidKey, Laid> now;
    static QHash<LaidKey, Laid> before;
    static QSet<size_t> seen;
    static QSet<size_t> seenBefore;
    LaidKey key{text, font, device->logicalDpiX(), device->logicalDpiY()};
    const size_t hash = qHash(key);
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = now.constFind(key); it != now.cend())
            return *it;
        if (const auto it = before.constFind(key); it != before.cend()) {
            const Laid l = *it;
            now.insert(key, l);
            return l;
        }
        if (!seen.contains(hash) && !seenBefore.contains(hash)) {
            seen.insert(hash);
            if (seen.size() > 4 * kGeneration) {
                seenBefore = std::move(seen);
                seen = {};
            }
            return std::nullopt;
        }
    }
    const Laid l = laidOut(key, device);
    const QMutexLocker lock(&mutex);
    now.insert(std::move(key), l);
    if (now.size() > kGeneration) {
        before = std::move(now);
        now = {};
    }
    return l;
}

// Texts of one font one after the other go out as one run of glyphs: a PDF writes the font and
// colour of a run once, not for each of a form's hundreds of captions.
class Glyphs {
public:
    explicit Glyphs(QPainter& painter) : m_painter(painter) {}
    ~Glyphs() { flush(); }

    void add(const Scale& s, const TextItem& t)
    {
        if (t.text.isEmpty())
            return;
        const QRectF box = s.rect(t.box);
        const std::optional<Laid> kept = laid(t.text, t.font, m_painter.device());
        if (!kept || !kept->asGlyphs) {
            flush();
            m_painter.setFont(inPoints(t.font));
            // A box is a place, not a clip: text is never cut by drawing.
            m_painter.drawText(box, int(t.alignment) | Qt::TextDontClip, t.text);
            return;
        }
        const Laid& l = *kept;
        // Placed in its box as drawText places one line.
        qreal x = box.left();
        if (t.alignment & Qt::AlignRight)
            x = box.right() - l.width;
        else if (t.alignment & Qt::AlignHCenter)
            x = box.left() + (box.width() - l.width) / 2;
        qreal y = box.top();
        if (t.alignment & Qt::AlignBottom)
            y = box.bottom() - l.height;
        else if (t.alignment & Qt::AlignVCenter)
            y = box.top() + (box.height() - l.height) / 2;
        if (!m_glyphs.isEmpty() && !(m_font == l.font))
            flush();
        m_font = l.font;
        const QPointF at(std::round(x), std::round(y));
        m_glyphs.append(l.glyphs);
        for (const QPointF& p : l.positions)
            m_positions.append(p + at);
    }

    void flush()
    {
        if (m_glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(QRawFont::fromFont(m_font));
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        m_painter.drawGlyphRun(QPointF(0, 0), run);
        m_glyphs.clear();
        m_positions.clear();
    }

private:
    QPainter& m_painter;
    QFont m_font;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};

void draw(QPainter& painter, const Scale& s, const LineItem& l)
{
    painter.setPen(QPen(Qt::black, l.width * s.x, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(s.point(l.line.p1()), s.point(l.line.p2()));
}

void draw(QPainter& painter, const Scale& s, const BoxItem& b)
{
    if (b.fill)
        painter.fillRect(s.rect(b.box), *b.fill);
    if (b.width > 0) {
        painter.setPen(QPen(Qt::black, b.width * s.x, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(s.rect(b.box));
    }
}

} // namespace

void paintPage(QPainter& painter, const Page& page)
{
    const QPaintDevice* device = painter.device();
    const Scale s{device->logicalDpiX() / 1000.0, device->logicalDpiY() / 1000.0};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    {
        Glyphs glyphs(painter);
        for (const auto& item : page.items()) {
            if (const auto* t = std::get_if<TextItem>(&item)) {
                glyphs.add(s, *t);
                continue;
            }
            glyphs.flush();
            if (const auto* l = std::get_if<LineItem>(&item))
                draw(painter, s, *l);
            else if (const auto* b = std::get_if<BoxItem>(&item))
                draw(painter, s, *b);
        }
    }
    painter.restore();
}

} // namespace qb::print
