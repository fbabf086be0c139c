/*
 * Puts a form's values into the named boxes of its drawing, and measures beforehand whether the
 * numbers will fit. firstMisfit() and number() take the same picture, inset width and choice of
 * font, so the check measures what is later printed. Everything goes to one PageArea; it and the
 * drawing are held by reference and must outlive the FormFields object.
 */
#include "printing/summaries/FormFields.h"

#include "platform/picture/Picture.h"
#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"
#include "platform/print/TextFit.h"
#include "printing/summaries/R3SummaryValue.h"

namespace qb {

namespace {

constexpr int kInset = 50;

// Where a value stands in its box: clear of the box's sides.
QRect inset(const FormDrawing& boxes, const char* box)
{
    // A box 1000 wide leaves 900 for its value, 50 off each side; the height stays whole because
    // values are centred in it.
    return boxes.box(QString::fromLatin1(box)).adjusted(kInset, 0, -kInset, 0);
}

} // namespace

QString FormLine::in(Language language) const
{
    return QString::fromUtf16(language == Language::French ? french : english);
}

// The result points into `amounts`, so the vector must outlive it. A picture that does not parse
// counts as a misfit.
const FormAmount* firstMisfit(const std::vector<FormAmount>& amounts, const FormDrawing& boxes,
                              const QFont& font)
{
    for (const FormAmount& a : amounts) {
        const auto p = Picture::parse(QString::fromLatin1(a.picture));
        if (!p || !print::TextFit::number(*p, a.units, inset(boxes, a.box).width(),
                                          a.font ? *a.font : font))
            return &a;
    }
    return nullptr;
}

void FormFields::text(const char* box, const QString& text)
{
    if (!text.isEmpty())
        m_area.text(inset(m_boxes, box), text, m_font, Qt::AlignLeft | Qt::AlignVCenter);
}

void FormFields::text(const char* box, const QString& text, int x)
{
    QRect r = inset(m_boxes, box);
    // Only the left edge moves: a text that starts further in has less room, the right edge stays.
    r.setLeft(x);
    if (!text.isEmpty())
        m_area.text(r, text, m_font, Qt::AlignLeft | Qt::AlignVCenter);
}

bool FormFields::number(const char* box, const char* picture, std::int64_t units)
{
    return number(box, picture, units, m_font);
}

bool FormFields::number(const char* box, const char* picture, std::int64_t units, const QFont& font)
{
    const auto p = Picture::parse(QString::fromLatin1(picture));
    return p &&
           m_area.number(inset(m_boxes, box), *p, units, font, Qt::AlignRight | Qt::AlignVCenter);
}

void FormFields::mark(const char* box, bool shown)
{
    if (shown)
        m_area.text(m_boxes.box(QString::fromLatin1(box)), QStringLiteral("X"), m_font,
                    Qt::AlignCenter);
}

bool FormFields::amounts(const std::vector<FormAmount>& amounts)
{
    bool all = true;
    // number() stands before `&& all` on purpose of order: the other way round, one misfit would
    // short-circuit the later numbers and leave them unprinted.
    for (const FormAmount& a : amounts)
        all = number(a.box, a.picture, a.units, a.font ? *a.font : m_font) && all;
    return all;
}

void FormFields::drawing()
{
    m_boxes.drawOn(m_area);
}

// `boxes` runs first name line, second name line, first address line, second address line, city;
// empty lines print nothing and the others do not move up.
void FormFields::block(const char* const boxes[5], const TwoLines& name, const TwoLines& address,
                       const QString& cityProv, int firstX, int restX)
{
    text(boxes[0], name.first, firstX);
    text(boxes[1], name.second, name.secondIndented ? firstX : restX);
    text(boxes[2], address.first, restX);
    text(boxes[3], address.second, restX);
    text(boxes[4], cityProv, restX);
}

} // namespace qb
