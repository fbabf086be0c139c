/*
 * Reads a small part of SVG, rect and text elements, into page items and replays them on a page or
 * into a report band. A path is read the first time it is asked for, and the result, drawing or
 * error, is kept for the life of the process. After a fault no items or named boxes remain, only
 * the reason, so a caller can test for an empty drawing before using it.
 */
#include "printing/forms/FormDrawing.h"

#include "platform/print/Band.h"
#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"

#include <QFile>
#include <QMutex>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <optional>

namespace qb {

namespace {

// A length of the drawing, in thousandths of an inch; `fallback` when the attribute is absent.
std::optional<int> length(const QXmlStreamAttributes& a, const char* name,
                          std::optional<int> fallback = std::nullopt)
{
    const auto value = a.value(QLatin1String(name));
    // An absent or empty attribute gives the fallback, but a malformed one gives nullopt even
    // where there is a fallback. So x left out is 0, x="12.6" is 13, and x="5mm" makes the whole
    // drawing fail.
    if (value.isEmpty())
        return fallback;
    bool ok = false;
    const double mils = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return int(std::lround(mils));
}

} // namespace

const FormDrawing& FormDrawing::of(const QString& path)
{
    // Read on the job's thread and the GUI thread alike.
    static QMutex mutex;
    // A map keeps its entries in place, so a reference returned earlier stays valid when other
    // paths are added.
    static std::map<QString, FormDrawing> read;
    // Held during the read too: a second thread asking for the same path waits for the finished
    // drawing and does not see a half-filled entry.
    const QMutexLocker lock(&mutex);
    auto [it, added] = read.try_emplace(path);
    // A failed read leaves an entry as well, so the file is not tried again until the program
    // restarts.
    if (added)
        it->second.read(path);
    return it->second;
}

void FormDrawing::read(const QString& path)
{
    using namespace print;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return;
    }
    QXmlStreamReader xml(&file);
    // Drops what was read so far along with setting the reason, so that no half-read form can be
    // drawn.
    const auto fail = [&](const QString& why) {
        m_error = QStringLiteral("%1, line %2").arg(why).arg(xml.lineNumber());
        m_boxes.clear();
        m_items.clear();
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"svg")
            continue;
        if (xml.name() == u"rect") {
            const auto x = length(a, "x", 0), y = length(a, "y", 0);
            const auto width = length(a, "width"), height = length(a, "height");
            // A stroke is drawn only when one is named, as an SVG viewer draws it.
            const auto stroke = a.value(QLatin1String("stroke"));
            const bool stroked = !stroke.isEmpty() && stroke != u"none";
            // A width of 0 stands for no frame; a named stroke without a width gets 1, the SVG
            // default.
            const auto frame = stroked ? length(a, "stroke-width", 1) : 0;
            if (!x || !y || !width || !height || !frame)
                return fail(QStringLiteral("a rect without its place, size or stroke width"));
            // An SVG rect without a fill is filled black.
            const auto fillName = a.value(QLatin1String("fill"));
            std::optional<QColor> fill;
            if (fillName.isEmpty())
                fill = QColor(Qt::black);
            else if (fillName != u"none")
                fill = QColor::fromString(fillName);
            if (fill && !fill->isValid())
                return fail(QStringLiteral("the fill %1").arg(fillName));
            const QRect box(*x, *y, *width, *height);
            const QString id = a.value(QLatin1String("id")).toString();
            // When two rects share an id, the later one gives the box of that name, though both
            // are drawn.
            if (!id.isEmpty())
                m_boxes.insert(id, box);
            m_items.emplace_back(std::in_place_type<BoxItem>, BoxItem{box, *frame, fill});
        } else if (xml.name() == u"text") {
            const auto x = length(a, "x", 0), y = length(a, "y", 0);
            const auto size = length(a, "font-size");
            if (!x || !y || !size || *size <= 0)
                return fail(QStringLiteral("a text without its place or font size"));
            const bool bold = a.value(QLatin1String("font-weight")) == u"bold";
            const auto anchor = a.value(QLatin1String("text-anchor"));
            // One line, its blanks collapsed as SVG shows them.
            const QString text = xml.readElementText().simplified();
            // A child element inside the text is an error for readElementText(). Leaving the loop
            // takes it to the check at the end, which records it.
            if (xml.hasError())
                break;
            if (text.isEmpty())
                continue; // nothing to print
            const QFont font = printFontOfEm(Face::Sans, *size, bold);
            const QRectF line = lineBox(font, text);
            // Rounded up so that the box is not narrower than its text.
            const int w = int(std::ceil(line.width()));
            int left = *x;
            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
            // x is the point the text is anchored to, while the box needs its left edge. With x
            // 500 and a width of 201, the box starts at 500 by default, at 400 for "middle" and at
            // 299 for "end".
            if (anchor == u"middle") {
                left = *x - w / 2;
                alignment = Qt::AlignHCenter | Qt::AlignTop;
            } else if (anchor == u"end") {
                left = *x - w;
                alignment = Qt::AlignRight | Qt::AlignTop;
            }
            // The top of the box is the font's ascent above the baseline.
            const QRect box(left, int(std::lround(*y + line.top())), w,
                            int(std::ceil(line.height())));
            m_items.emplace_back(std::in_place_type<TextItem>,
                                 TextItem{box, text, font, alignment});
        } else {
            // Refused and not skipped, so that a form with a group or a path in it cannot print
            // with that part silently left out.
            return fail(QStringLiteral("an element <%1>, neither rect nor text")
                            .arg(xml.name().toString()));
        }
    }
    // Covers both malformed XML, which ends the loop, and a text that broke out of it. A
    // well-formed file without items counts as an error too.
    if (xml.hasError())
        fail(xml.errorString());
    else if (m_items.empty())
        fail(QStringLiteral("nothing drawn"));
}

void FormDrawing::drawOn(print::PageArea& area) const
{
    // Order matters: a shaded box drawn after a caption would cover it.
    for (const print::PageItem& item : m_items) {
        if (const auto* t = std::get_if<print::TextItem>(&item))
            area.text(t->box, t->text, t->font, t->alignment);
        else if (const auto* b = std::get_if<print::BoxItem>(&item))
            area.box(b->box, b->width, b->fill);
    }
}

void FormDrawing::addTo(print::Band& band, const QString& name, QPoint at) const
{
    // The items are shifted as copies, so the shared drawing stays as read and can be added at
    // several places.
    for (const print::PageItem& item : m_items) {
        if (const auto* t = std::get_if<print::TextItem>(&item))
            band.addText(name, t->box.translated(at), t->text, t->font, t->alignment);
        else if (const auto* b = std::get_if<print::BoxItem>(&item))
            band.addBox(name, b->box.translated(at), b->width, b->fill);
    }
}

} // namespace qb
