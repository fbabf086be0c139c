#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Page.h"
#include "platform/print/PageSink.h"
#include "printing/dialogs/AlignmentLoop.h"
#include "printing/labels/LabelLines.h"
#include "printing/labels/LabelSheet.h"

#include <cstdint>
#include <vector>

namespace qb {

class MessageSink;

// Label sheets as pages: the labels already used on the first sheet are left blank, then each
// label flows across its row and down the sheet, a new page after the last label of a sheet.
class LabelReport {
public:
    // With `out`, each full sheet goes to it at once and only the sheet in hand is held.
    LabelReport(LabelSheet sheet, int position, AlignmentOffsets offsets, MessageSink& sink,
                Language language, print::PageSink* out = nullptr);

    // `n` copies of one label.
    void add(const PlacedLabel& label, std::int64_t n);
    // The place on the sheet where the next label goes: what the label position is saved as.
    int position() const { return m_sheet.position(m_next); }
    std::int64_t labels() const { return m_printed; }
    // Every page with a label on it that did not go to `out`.
    std::vector<print::Page> finish();
    // False once `out` refused a sheet (reported).
    bool ok() const { return !m_lost; }

private:
    void draw(const PlacedLabel& label, int k);
    // The full sheet in hand goes to `out`.
    void handOver();

    LabelSheet m_sheet;
    AlignmentOffsets m_offsets;
    MessageSink& m_sink;
    Language m_language;
    QFont m_font;
    std::int64_t m_next;
    std::int64_t m_printed = 0;
    print::PageSink* m_out;
    std::vector<print::Page> m_pages;
    std::int64_t m_pageCount = 0; // begun so far
    bool m_lost = false;          // `out` refused a sheet
};

} // namespace qb
