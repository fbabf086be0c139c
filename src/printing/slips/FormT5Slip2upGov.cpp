/*
 * Puts two bands of one slip on each legal sheet and feeds the sheet out, all from the lambda that
 * walkT5Slips is given for the slips.
 */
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
            // The test slip fills every box to its edge; a real slip prints whole or not at all.
            if (!test && !band.misfits(run.language).isEmpty())
                return T5SlipStep::LeftOut;
            // Two copies fill two of the three bands a sheet holds, so only the form feed below
            // keeps the next slip off the third.
            for (int i = 0; i < (test ? 3 : 2); ++i)
                if (!pages.print(band.band()))
                    return T5SlipStep::Failed;
            pages.formFeed();
            return test ? T5SlipStep::Last : T5SlipStep::Printed;
        },
        [&] { return pages.finish(); });
}

} // namespace qb
