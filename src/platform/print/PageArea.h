#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Page.h"

#include <QPoint>

#include <cstdint>
#include <optional>

namespace qb {
class MessageSink;
class Picture;
} // namespace qb

namespace qb::print {

// Draws on a page relative to an origin: a report declares its area at its origin and opens it
// at origin + alignment offsets, so that every item moves with the paper.
class PageArea {
public:
    PageArea(Page& page, QPoint origin, MessageSink& sink, Language language);

    QPoint origin() const { return m_origin; }

    // A text never crosses its box: it prints whole in `font`, else in `smaller`, else cut at
    // the box's edge (TextFit). A job that must not print a cut text checks it before.
    void text(QRect box, const QString& text, const QFont& font,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop,
              const std::optional<QFont>& smaller = std::nullopt);
    // A number through its picture. One that does not fit the picture or the box is reported
    // and left out, never cut; false then.
    bool number(QRect box, const Picture& picture, std::int64_t units, const QFont& font,
                Qt::Alignment alignment = Qt::AlignRight | Qt::AlignTop);
    void line(QPoint from, QPoint to, int width = 10);
    // A frame of `width`, filled when `fill` is given.
    void box(QRect box, int width = 10, std::optional<QColor> fill = std::nullopt);
    void shade(QRect box, const QColor& fill);

private:
    QRect placed(QRect box) const { return box.translated(m_origin); }

    Page& m_page;
    QPoint m_origin;
    MessageSink& m_sink;
    Language m_language;
};

} // namespace qb::print
