/*
 * Prints three slips to a letter sheet over form drawings in the header, and completes a payer's
 * last sheet with empty forms when the next payer begins. For each slip the lambda fills the band,
 * checks the fit, pads the old sheet if needed and then prints.
 */
#include "printing/slips/FormT5Slip3upPlain.h"

#include "platform/print/BandLayout.h"
#include "printing/forms/FormDrawing.h"
#include "printing/slips/T5SlipBand.h"
#include "printing/slips/T5SlipForms.h"
#include "printing/slips/T5SlipSheet.h"

namespace qb {

T5SlipPages FormT5Slip3upPlain::run(T5SlipRun& run, bool governmentCopy)
{
    const T5SlipLayout layout = T5SlipLayout::plain(true);
    const QPoint origin(0, 260);
    print::BandLayout pages(
        {print::Page::Letter, origin, 0, T5SlipSheet::Positions * layout.bandHeight, 0}, *run.sink,
        run.language, run.out);
    // The drawings cover the whole sheet, every position of it.
    print::Band forms(0);
    // The layout's origin is 260 down the page; shifting the drawings back by it makes them start
    // at the top of the sheet.
    FormDrawing::of(T5SlipForms::ThreeUp).addTo(forms, QStringLiteral("FORM"), -origin);
    FormDrawing::of(governmentCopy ? T5SlipForms::ThreeUpCopy1 : T5SlipForms::ThreeUpCopy4)
        .addTo(forms, QStringLiteral("CAPTION"), -origin);
    pages.setHeader(std::move(forms));
    T5SlipBand band(layout, true);
    T5SlipSheet positions;
    return walkT5Slips(
        run,
        [&](const T5Slip& slip) {
            band.fill(slip.view);
            // A slip left out takes no place on the sheet.
            if (!band.misfits(run.language).isEmpty())
                return T5SlipStep::LeftOut;
            if (const int empty = positions.newPayer(slip.payer); empty > 0) {
                // The band already holds the new payer's slip, so its data is hidden while the old
                // sheet is padded: a payer with four slips leaves two places, which become two
                // empty forms.
                band.setDataVisible(false);
                bool blank = true;
                for (int i = 0; i < empty; ++i)
                    blank = pages.print(band.band()) && blank;
                band.setDataVisible(true);
                if (!blank)
                    return T5SlipStep::Failed;
            }
            return pages.print(band.band()) ? T5SlipStep::Printed : T5SlipStep::Failed;
        },
        [&] { return pages.finish(); });
}

} // namespace qb
