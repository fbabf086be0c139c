#pragma once

#include "platform/print/Page.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace qb::print {

// Finds the runs of items that sheets repeat, a form's frames and captions, so that a PDF writes
// each once as a form object and draws it on every sheet. A run is a stretch of a page equal,
// item by item at the same places in the list, to a stretch of one of the last pages, and at
// least kShortest long; a few runs are kept, and one seen again is drawn again.
class PdfRuns {
public:
    static constexpr std::size_t kShortest = 20;
    static constexpr std::size_t kKept = 8;
    static constexpr std::size_t kPagesCompared = 2;

    // A stretch [begin, end) of the page's items: a run's, or written in the page itself.
    struct Piece {
        std::size_t begin = 0;
        std::size_t end = 0;
        int run = -1;       // index among the kept runs, or -1 for items of the page's own
        bool fresh = false; // a run not seen before: its form object is to be written
    };

    // The pieces of the next page, in order. Then passed() is to be given the page.
    std::vector<Piece> split(const Page& page);
    void passed(Page page);

    // The form object of run `run`, set once it is written.
    int object(int run) const { return m_runs[std::size_t(run)].object; }
    void setObject(int run, int object) { m_runs[std::size_t(run)].object = object; }

private:
    struct Run {
        std::vector<PageItem> items;
        std::vector<std::size_t> hashes;
        int object = 0;
        std::size_t used = 0;
    };
    struct Seen {
        Page page;
        std::vector<std::size_t> hashes;
    };

    bool matches(const Run& run, const Page& page, std::size_t at) const;
    int newRun(std::size_t at, std::size_t length);

    std::vector<Run> m_runs;
    std::deque<Seen> m_seen;           // the last pages, the newest first
    std::vector<std::size_t> m_hashes; // the hashes of the page being split
    std::size_t m_clock = 0;
    const Page* m_page = nullptr;
};

} // namespace qb::print
