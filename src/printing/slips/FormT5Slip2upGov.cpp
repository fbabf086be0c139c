#include "printing/slips/FormT5Slip2upGov.h"

#include "platform/print/BandLayout.h"
#include "printing/slips/T5SlipBand.h"

namespace qb {

T5SlipPages FormT5Slip2upGov::run(T5SlipRun& run, bool test, AlignmentOffsets offsets)
{
    const T5SlipLayout layout = T5SlipLayout::government(false);
    print::BandLayout pages(
        {print::Page::Legal, QPoint(250 + offsets.x, 310 + offsets.y), 0, 3 * layout.bandHeight, 0},
        *run.sink, run.language, run.out);
    T5SlipBand band(layout, false);
    return walkT5Slips(
        run,
        [&](const T5Slip& slip) {
            band.fill(test ? T5SlipView::test(slip.view) : slip.view);
            for (int i = 0; i < (test ? 3 : 2); ++i)
                (void)pages.print(band.band());
            pages.formFeed();
            return !test;
        },
        [&] { return pages.finish(); });
}

} // namespace qb
