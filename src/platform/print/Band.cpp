/*
 * Keeps a band's controls as drawing items in the order they were added and hands the visible ones
 * to a PageArea in that order. The add methods append a control; the set methods find it by name,
 * ignoring case, and change it in place. Printing changes nothing in the band, so a control that
 * is not set again for the next row prints its last value.
 */
#include "platform/print/Band.h"

#include "platform/print/PageArea.h"
#include "platform/print/TextFit.h"

#include <stdexcept>

namespace qb::print {

void Band::addText(const QString& name, QRect box, const QString& text, const QFont& font,
                   Qt::Alignment alignment)
{
    m_controls.push_back({name, TextItem{box, text, font, alignment}, std::nullopt});
}

void Band::addNumber(const QString& name, QRect box, const Picture& picture, const QFont& font,
                     Qt::Alignment alignment)
{
    // The text stays empty: the picture is what marks the control as a number, and its units are
    // formatted only when the band is drawn or measured.
    m_controls.push_back({name, TextItem{box, QString(), font, alignment}, picture});
}

void Band::addLine(const QString& name, QPoint from, QPoint to, int width)
{
    m_controls.push_back({name, LineItem{QLine(from, to), width}, std::nullopt});
}

void Band::addBox(const QString& name, QRect box, int width, std::optional<QColor> fill)
{
    m_controls.push_back({name, BoxItem{box, width, fill}, std::nullopt});
}

void Band::addShade(const QString& name, QRect box, const QColor& fill)
{
    m_controls.push_back({name, BoxItem{box, 0, fill}, std::nullopt});
}

Band::Control& Band::control(const QString& name)
{
    // The first control of the name wins; where several share a name, only setVisible reaches the
    // others.
    for (auto& c : m_controls)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw std::invalid_argument("no band control " + name.toStdString());
}

void Band::setText(const QString& name, const QString& text)
{
    // std::get throws std::bad_variant_access when the name belongs to a line or a box.
    std::get<TextItem>(control(name).item).text = text;
}

void Band::setNumber(const QString& name, std::int64_t units)
{
    control(name).units = units;
}

void Band::setFont(const QString& name, const QFont& font)
{
    std::get<TextItem>(control(name).item).font = font;
}

void Band::setSmallerFont(const QString& name, const std::optional<QFont>& font)
{
    control(name).smaller = font;
}

void Band::setVisible(const QString& name, bool visible)
{
    bool found = false;
    for (auto& c : m_controls)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
            c.visible = visible;
            found = true;
        }
    if (!found)
        throw std::invalid_argument("no band control " + name.toStdString());
}

bool Band::printOn(PageArea& area, int top) const
{
    bool fits = true;
    const QPoint down(0, top);
    for (const auto& c : m_controls) {
        if (!c.visible)
            continue;
        if (const auto* t = std::get_if<TextItem>(&c.item)) {
            // The area is called before fits is tested: with fits first, && would skip drawing the
            // numbers that follow a misfit.
            if (c.picture)
                fits = area.number(t->box.translated(down), *c.picture, c.units, t->font,
                                   t->alignment) &&
                       fits;
            else
                area.text(t->box.translated(down), t->text, t->font, t->alignment, c.smaller);
        } else if (const auto* l = std::get_if<LineItem>(&c.item)) {
            area.line(l->line.p1() + down, l->line.p2() + down, l->width);
        } else if (const auto* b = std::get_if<BoxItem>(&c.item)) {
            area.box(b->box.translated(down), b->width, b->fill);
        }
    }
    return fits;
}

QStringList Band::misfits() const
{
    QStringList out;
    for (const auto& c : m_controls) {
        const auto* t = std::get_if<TextItem>(&c.item);
        if (!c.visible || !t)
            continue;
        // Measures with the width and fonts that printOn passes on, but draws and reports nothing,
        // so a report can ask before it prints.
        const bool fits =
            c.picture ? TextFit::number(*c.picture, c.units, t->box.width(), t->font).has_value()
                      : TextFit::of(t->text, t->box.width(), t->font, c.smaller).whole;
        if (!fits)
            out.push_back(c.name);
    }
    return out;
}

} // namespace qb::print
