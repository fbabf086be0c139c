/*
 * Turns drawing calls in area coordinates into page items, shifting each by the area's origin.
 * Texts and numbers first go through TextFit with the width of their box. A text is put on the
 * page as TextFit returns it, while a number that does not fit is left off and shown to the user
 * in a message instead.
 */
#include "platform/print/PageArea.h"

#include "platform/MessageSink.h"
#include "platform/picture/Picture.h"
#include "platform/print/TextFit.h"

namespace qb::print {
namespace {

// The value with its places, for the message: "-1234.50".
QString plainNumber(std::int64_t units, int decimals)
{
    if (decimals <= 0)
        return QString::number(units);
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const bool negative = units < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the
    // signed type.
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - static_cast<std::uint64_t>(units)
                                             : static_cast<std::uint64_t>(units);
    // The sign is written apart, since the whole part may be 0 and would lose it: -5 with 2 places
    // gives "-0.05", its remainder padded with zeros to the number of places.
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / scale)
        .arg(magnitude % scale, decimals, 10, QLatin1Char('0'));
}

} // namespace

PageArea::PageArea(Page& page, QPoint origin, MessageSink& sink, Language language)
    : m_page(page), m_origin(origin), m_sink(sink), m_language(language)
{
}

void PageArea::text(QRect box, const QString& text, const QFont& font, Qt::Alignment alignment,
                    const std::optional<QFont>& smaller)
{
    // The font comes back with the text, as it may be the smaller one; both must go into the item
    // together.
    FittedText fitted = TextFit::of(text, box.width(), font, smaller);
    m_page.add(TextItem{placed(box), std::move(fitted.text), std::move(fitted.font), alignment});
}

bool PageArea::number(QRect box, const Picture& picture, std::int64_t units, const QFont& font,
                      Qt::Alignment alignment)
{
    if (const auto digits = TextFit::number(picture, units, box.width(), font)) {
        m_page.add(TextItem{placed(box), *digits, font, alignment});
        return true;
    }
    // Written without the picture, whose own format can refuse the value, so that the message can
    // still name the number.
    const QString value = plainNumber(units, picture.decimals());
    auto message = ownMessage(
        m_language, u"Number too wide", u"The number %1 does not fit its box on the printed form.",
        u"Nombre trop large", u"Le nombre %1 ne tient pas dans sa case du formulaire imprimé.",
        MessageIcon::Exclamation);
    // The value goes in after the language is chosen; both wordings hold the same %1.
    message.text = message.text.arg(value);
    m_sink.show(message);
    return false;
}

void PageArea::line(QPoint from, QPoint to, int width)
{
    m_page.add(LineItem{QLine(from + m_origin, to + m_origin), width});
}

void PageArea::box(QRect box, int width, std::optional<QColor> fill)
{
    m_page.add(BoxItem{placed(box), width, fill});
}

void PageArea::shade(QRect box, const QColor& fill)
{
    m_page.add(BoxItem{placed(box), 0, fill});
}

} // namespace qb::print
