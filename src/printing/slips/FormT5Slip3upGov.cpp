/*
 * Fills legal sheets with up to three slips of one payer, and forces a new sheet only when the
 * payer changes before a sheet is full.
 */
#include "printing/slips/FormT5Slip3upGov.h"

#include "platform/print/BandLayout.h"
#include "printing/slips/T5SlipBand.h"
#include "printing/slips/T5SlipSheet.h"

namespace qb {

T5SlipPages FormT5Slip3upGov::run(T5SlipRun& run, bool, AlignmentOffsets offsets)
{
    const T5SlipLayout layout = T5SlipLayout::government(true);
    print::BandLayout pages(
        {print::Page::Legal, QPoint(250 + offsets.x, 310 + offsets.y), 0, 3 * layout.bandHeight, 0},
        *run.sink, run.language, run.out);
    T5SlipBand band(layout, false);
    T5SlipSheet sheet;
    return walkT5Slips(
        run,
        [&](const T5Slip& slip) {
            band.fill(slip.view);
            // A slip left out takes no place on the sheet.
            if (!band.misfits(run.language).isEmpty())
                return T5SlipStep::LeftOut;
            // This is the only call made on the sheet object, so it has to run once for every slip
            // printed; above zero means places are still free.
            if (sheet.newPayer(slip.payer) > 0)
                pages.formFeed();
            return pages.print(band.band()) ? T5SlipStep::Printed : T5SlipStep::Failed;
        },
        [&] { return pages.finish(); });
}

} // namespace qb
