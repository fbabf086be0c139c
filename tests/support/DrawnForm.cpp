/*
 * Looks for each item of a form drawing, shifted into place, among the items of a page. Order and
 * extra items on the page don't matter, so filled-in values don't spoil a match.
 */
#include "support/DrawnForm.h"

#include "printing/forms/FormDrawing.h"

#include <algorithm>

namespace qb::test {
namespace {

bool same(const print::PageItem& a, const print::PageItem& b)
{
    // Both must hold the same kind, or std::get below would throw.
    if (a.index() != b.index())
        return false;
    if (const auto* t = std::get_if<print::TextItem>(&a)) {
        const auto& u = std::get<print::TextItem>(b);
        return t->box == u.box && t->text == u.text && t->font == u.font &&
               t->alignment == u.alignment;
    }
    if (const auto* x = std::get_if<print::BoxItem>(&a)) {
        const auto& y = std::get<print::BoxItem>(b);
        return x->box == y.box && x->width == y.width && x->fill == y.fill;
    }
    const auto& l = std::get<print::LineItem>(a);
    const auto& m = std::get<print::LineItem>(b);
    return l.line == m.line && l.width == m.width;
}

// Works on a copy, so the drawing's own item stays put: a box at (10, 20) moved by (5, 0) returns
// at (15, 20).
print::PageItem moved(print::PageItem item, QPoint at)
{
    std::visit(
        [at](auto& i) {
            if constexpr (std::is_same_v<std::decay_t<decltype(i)>, print::LineItem>)
                i.line.translate(at);
            else
                i.box.translate(at);
        },
        item);
    return item;
}

} // namespace

bool holdsDrawing(const print::Page& page, const QString& path, QPoint at)
{
    const auto& drawn = FormDrawing::of(path).items();
    // all_of is true for an empty range, so an empty drawing would otherwise match any page.
    if (drawn.empty())
        return false;
    return std::all_of(drawn.begin(), drawn.end(), [&](const print::PageItem& d) {
        const print::PageItem placed = moved(d, at);
        // Equal drawn items may match the same page item; repeats aren't counted.
        return std::any_of(page.items().begin(), page.items().end(),
                           [&](const print::PageItem& p) { return same(placed, p); });
    });
}

std::vector<QString> drawingsOn(const print::Page& page, const std::vector<QString>& paths)
{
    std::vector<QString> out;
    for (const QString& path : paths)
        if (holdsDrawing(page, path))
            out.push_back(path);
    return out;
}

std::vector<const print::TextItem*> dataTexts(const print::Page& page)
{
    // Holds pointers, not copies, so use them only while the page's items live.
    std::vector<const print::TextItem*> out;
    for (const auto* t : page.texts())
        if (t->font.family() == QStringLiteral("Liberation Mono"))
            out.push_back(t);
    return out;
}

} // namespace qb::test
