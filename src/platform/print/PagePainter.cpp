#include "platform/print/PagePainter.h"

#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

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

void draw(QPainter& painter, const Scale& s, const ImageItem& i)
{
    const QRectF target = s.rect(i.box);
    if (i.path.isEmpty())
        return;
    // A drawing stays vectors: its lines are sharp at any resolution and its file small.
    if (i.path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(i.path);
        if (svg.isValid())
            svg.render(&painter, target);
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
