#include "platform/print/PagePainter.h"

#include <QImageReader>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

#include <list>
#include <utility>

namespace qb::print {
namespace {

struct Scale {
    double x;
    double y;
    QRectF rect(QRect r) const { return {r.x() * x, r.y() * y, r.width() * x, r.height() * y}; }
    QPointF point(QPoint p) const { return {p.x() * x, p.y() * y}; }
};

void draw(QPainter& painter, const Scale& s, const TextItem& t)
{
    painter.setFont(t.font);
    painter.setPen(Qt::black);
    // A box is a place, not a clip: text is never cut by drawing.
    painter.drawText(s.rect(t.box), int(t.alignment) | Qt::TextDontClip, t.text);
}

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

QImage rendered(const ImageItem& i, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer svg;
    if (i.svg.isEmpty())
        svg.load(i.path);
    else
        svg.load(i.svg);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    svg.render(&p);
    return image;
}

// A form drawing at 300 dots an inch. Drawn as vectors, its texts would weigh megabytes a sheet
// in a PDF; one image, the same on every sheet, is stored once in the file. The last few made
// are shared by every thread, so a job's copy sets, each on a thread of its own, draw a form once.
QImage drawing(const ImageItem& i)
{
    constexpr double kDotsPerMil = 0.3;
    constexpr std::size_t kKept = 4; // a sheet uses at most three drawings
    using Key = std::pair<QString, std::pair<int, int>>;
    static QMutex mutex;
    static std::list<std::pair<Key, QImage>> kept; // the most recently used first
    const QSize size(int(i.box.width() * kDotsPerMil), int(i.box.height() * kDotsPerMil));
    const Key key{i.path, {size.width(), size.height()}};
    {
        const QMutexLocker lock(&mutex);
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->first == key) {
                kept.splice(kept.begin(), kept, it);
                return it->second;
            }
    }
    const QImage image = rendered(i, size);
    const QMutexLocker lock(&mutex);
    kept.emplace_front(key, image);
    if (kept.size() > kKept)
        kept.pop_back();
    return image;
}

void draw(QPainter& painter, const Scale& s, const ImageItem& i)
{
    const QRectF target = s.rect(i.box);
    if (i.path.isEmpty())
        return;
    if (!i.svg.isEmpty() || i.path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        painter.drawImage(target, drawing(i));
        return;
    }
    QImageReader reader(i.path);
    reader.setScaledSize(target.size().toSize());
    const QImage image = reader.read();
    if (!image.isNull())
        painter.drawImage(target, image);
}

} // namespace

void paintPage(QPainter& painter, const Page& page)
{
    const QPaintDevice* device = painter.device();
    const Scale s{device->logicalDpiX() / 1000.0, device->logicalDpiY() / 1000.0};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& item : page.items())
        std::visit([&](const auto& i) { draw(painter, s, i); }, item);
    painter.restore();
}

} // namespace qb::print
