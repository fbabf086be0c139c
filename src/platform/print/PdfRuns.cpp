/*
 * Cuts each page into pieces that are either runs shared with other pages or items of its own.
 * split() tries the kept runs first, then what the page has in common with the last pages, and
 * gives the remaining items to the page. passed() must follow with the same page, because it files
 * the page together with the hashes split() left in m_hashes. Hashes only rule out candidates
 * quickly: same() decides.
 */
#include "platform/print/PdfRuns.h"

#include <QHashFunctions>

#include <algorithm>

namespace qb::print {
namespace {

// Equal items must hash alike, so a field added here has to be compared in same() too. The leading
// 1, 2 or 3 keeps the kinds apart, and has_value() tells no fill from a fill whose rgba is 0.
std::size_t hashOf(const PageItem& item)
{
    if (const auto* t = std::get_if<TextItem>(&item))
        return qHashMulti(1, t->box.x(), t->box.y(), t->box.width(), t->box.height(), t->text,
                          t->font, int(t->alignment));
    if (const auto* l = std::get_if<LineItem>(&item))
        return qHashMulti(2, l->line.x1(), l->line.y1(), l->line.x2(), l->line.y2(), l->width);
    const auto& b = std::get<BoxItem>(item);
    return qHashMulti(3, b.box.x(), b.box.y(), b.box.width(), b.box.height(), b.width,
                      b.fill.has_value(), b.fill ? b.fill->rgba() : 0u);
}

bool same(const PageItem& a, const PageItem& b)
{
    // Checked first, since std::get throws when the item is of another kind.
    if (a.index() != b.index())
        return false;
    if (const auto* t = std::get_if<TextItem>(&a)) {
        const auto& u = std::get<TextItem>(b);
        return t->box == u.box && t->alignment == u.alignment && t->text == u.text &&
               t->font == u.font;
    }
    if (const auto* l = std::get_if<LineItem>(&a)) {
        const auto& m = std::get<LineItem>(b);
        return l->line == m.line && l->width == m.width;
    }
    const auto& c = std::get<BoxItem>(a);
    const auto& d = std::get<BoxItem>(b);
    return c.box == d.box && c.width == d.width && c.fill == d.fill;
}

} // namespace

bool PdfRuns::matches(const Run& run, const Page& page, std::size_t at) const
{
    const std::size_t n = run.items.size();
    // The bound is tested first, so std::equal does not read past the end of m_hashes, which must
    // hold the hashes of `page`.
    if (at + n > page.items().size() ||
        !std::equal(run.hashes.begin(), run.hashes.end(), m_hashes.begin() + long(at)))
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!same(run.items[i], page.items()[at + i]))
            return false;
    return true;
}

int PdfRuns::newRun(std::size_t at, std::size_t length)
{
    // Copies the items, as the page may be gone when the run is next compared. Its object stays 0
    // until setObject() is called.
    Run run;
    run.items.assign(m_page->items().begin() + long(at),
                     m_page->items().begin() + long(at + length));
    run.hashes.assign(m_hashes.begin() + long(at), m_hashes.begin() + long(at + length));
    run.used = ++m_clock;
    if (m_runs.size() < kKept) {
        m_runs.push_back(std::move(run));
        return int(m_runs.size() - 1);
    }
    // The run least recently drawn gives way.
    const auto oldest = std::min_element(
        m_runs.begin(), m_runs.end(), [](const Run& a, const Run& b) { return a.used < b.used; });
    *oldest = std::move(run);
    // The replaced run's index is used again, now for the new run and its own form object.
    return int(oldest - m_runs.begin());
}

// If a page of 50 items shares its first 30 with the page before, the pieces are a fresh run [0,
// 30) and the page's own [30, 50). A third page with the same 30 gets that run again, no longer
// fresh.
std::vector<PdfRuns::Piece> PdfRuns::split(const Page& page)
{
    const std::vector<PageItem>& items = page.items();
    m_page = &page;
    m_hashes.resize(items.size());
    std::transform(items.begin(), items.end(), m_hashes.begin(), hashOf);
    std::vector<Piece> pieces;
    // Adds to the last piece if that is the page's own, so neighbouring items make one piece.
    auto own = [&pieces](std::size_t at) {
        if (pieces.empty() || pieces.back().run >= 0)
            pieces.push_back({at, at + 1});
        else
            pieces.back().end = at + 1;
    };
    std::size_t at = 0;
    while (at < items.size()) {
        // A kept run first, the longest: the layers of a form stay apart from what follows.
        int found = -1;
        // A kept run may match at any place in the list, not just where it was first found.
        // Between equal lengths the first wins.
        for (std::size_t r = 0; r < m_runs.size(); ++r)
            if ((found < 0 || m_runs[r].items.size() > m_runs[std::size_t(found)].items.size()) &&
                matches(m_runs[r], page, at))
                found = int(r);
        if (found >= 0) {
            Run& run = m_runs[std::size_t(found)];
            run.used = ++m_clock;
            pieces.push_back({at, at + run.items.size(), found, false});
            at += run.items.size();
            continue;
        }
        std::size_t longest = 0;
        for (const Seen& seen : m_seen) {
            const std::vector<PageItem>& before = seen.page.items();
            std::size_t n = 0;
            // Compares the same index in both pages, so an item added early in one shifts all that
            // follows and ends the match.
            while (at + n < items.size() && at + n < before.size() &&
                   m_hashes[at + n] == seen.hashes[at + n] && same(items[at + n], before[at + n]))
                ++n;
            longest = std::max(longest, n);
        }
        // A stretch of 19 is too short: its first item goes to the page and the search starts
        // again at the next.
        if (longest >= kShortest) {
            pieces.push_back({at, at + longest, newRun(at, longest), true});
            at += longest;
            continue;
        }
        own(at);
        ++at;
    }
    return pieces;
}

void PdfRuns::passed(Page page)
{
    // The pointer is good only during split(), whose page may not outlive this call.
    m_page = nullptr;
    m_seen.push_front({std::move(page), std::move(m_hashes)});
    m_hashes = {};
    // With two pages kept, sheets that alternate between two forms still meet their like: page 3
    // is compared with 2 and 1.
    if (m_seen.size() > kPagesCompared)
        m_seen.pop_back();
}

} // namespace qb::print
