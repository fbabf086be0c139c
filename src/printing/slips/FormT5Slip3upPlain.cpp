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
        run.language);
    // The drawings cover the whole sheet, every position of it.
    print::Band forms(0);
    FormDrawing::of(T5SlipForms::ThreeUp).addTo(forms, QStringLiteral("FORM"), -origin);
    FormDrawing::of(governmentCopy ? T5SlipForms::ThreeUpCopy1 : T5SlipForms::ThreeUpCopy4)
        .addTo(forms, QStringLiteral("CAPTION"), -origin);
    pages.setHeader(std::move(forms));
    T5SlipBand band(layout, true);
    T5SlipSheet positions;
    return walkT5Slips(
        run,
        [&](const T5Slip& slip) {
            if (const int empty = positions.newPayer(slip.payer); empty > 0) {
                band.setDataVisible(false);
                for (int i = 0; i < empty; ++i)
                    (void)pages.print(band.band());
                band.setDataVisible(true);
            }
            band.fill(slip.view);
            (void)pages.print(band.band());
            return true;
        },
        [&] { return pages.finish(); });
}

} // namespace qb
