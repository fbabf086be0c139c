/*
 * Places labels on sheets by one running index, m_next, which starts after the labels already used
 * and goes on across sheets. With a sink, a sheet is handed over when the next one begins; without
 * one, the pages gather until finish(). Call finish() last, as it gives up the sheet still in
 * hand.
 */
#include "printing/labels/LabelReport.h"

#include "platform/print/PageArea.h"
#include "platform/print/PrintFonts.h"

namespace qb {

LabelReport::LabelReport(LabelSheet sheet, int position, AlignmentOffsets offsets,
                         MessageSink& sink, Language language, print::PageSink* out)
    : m_sheet(sheet), m_offsets(offsets), m_sink(sink), m_language(language),
      m_font(print::printFont(print::Face::Sans, sheet.fontPoints)),
      m_next(sheet.position(position)), m_out(out)
{
}

void LabelReport::add(const PlacedLabel& label, std::int64_t n)
{
    for (std::int64_t i = 0; i < n; ++i) {
        // With 20 labels a sheet, index 19 is the last place of page 0 and index 20 the first of
        // page 1. A page is begun only when a label needs it, so a sheet filled exactly leaves no
        // blank one behind.
        const std::int64_t page = m_next / m_sheet.perSheet();
        while (m_pageCount <= page) {
            if (m_out && !m_pages.empty())
                handOver();
            m_pages.emplace_back();
            ++m_pageCount;
        }
        draw(label, static_cast<int>(m_next % m_sheet.perSheet()));
        ++m_next;
        ++m_printed;
    }
}

std::vector<print::Page> LabelReport::finish()
{
    if (m_out && !m_pages.empty())
        handOver();
    return std::move(m_pages);
}

void LabelReport::handOver()
{
    // A sheet the sink refused (reported by it) stops the run: see ok().
    if (!m_out->add(std::move(m_pages.back())))
        m_lost = true;
    // Dropped even when refused. Later labels would still be laid out, so the caller has to ask
    // ok() between records.
    m_pages.clear();
}

void LabelReport::draw(const PlacedLabel& label, int k)
{
    const QPoint corner = m_sheet.labelCorner(k) + QPoint(m_offsets.x, m_offsets.y);
    print::PageArea area(m_pages.back(), corner, m_sink, m_language);
    for (std::size_t i = 0; i < label.lines.size(); ++i)
        if (label.visible[i] && !label.lines[i].isEmpty())
            area.text(QRect(m_sheet.lineX, label.top[i], m_sheet.lineWidth, m_sheet.lineHeight),
                      label.lines[i], m_font);
}

} // namespace qb
