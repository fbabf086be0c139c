/*
 * Prints each slip twice on a letter sheet that holds exactly two bands, over form drawings kept
 * in the page header. The drawings are loaded once before the walk; for each slip only the data in
 * the band and the language text shown can change.
 */
#include "printing/slips/FormT5Slip2upPlain.h"

#include "platform/print/BandLayout.h"
#include "printing/forms/FormDrawing.h"
#include "printing/slips/T5SlipBand.h"
#include "printing/slips/T5SlipForms.h"

namespace qb {

T5SlipPages FormT5Slip2upPlain::run(T5SlipRun& run)
{
    const T5SlipLayout layout = T5SlipLayout::plain(false);
    print::BandLayout pages({print::Page::Letter, QPoint(0, 0), 0, 2 * layout.bandHeight, 0},
                            *run.sink, run.language, run.out);
    const QString english = QStringLiteral("ENGLISH");
    const QString french = QStringLiteral("FRENCH");
    print::Band forms(0);
    FormDrawing::of(T5SlipForms::TwoUp).addTo(forms, QStringLiteral("FORM"), QPoint(0, 0));
    // Both language texts lie at the same place in the header under their own names, so only one
    // may be visible at a time; the two setVisible calls below see to that.
    FormDrawing::of(T5SlipForms::TwoUpEnglish).addTo(forms, english, QPoint(0, 0));
    FormDrawing::of(T5SlipForms::TwoUpFrench).addTo(forms, french, QPoint(0, 0));
    pages.setHeader(std::move(forms));
    T5SlipBand band(layout, true);
    return walkT5Slips(
        run,
        [&](const T5Slip& slip) {
            band.fill(slip.view);
            if (!band.misfits(run.language).isEmpty())
                return T5SlipStep::LeftOut;
            // Set before the first band, which starts the sheet and draws its form.
            pages.header()->setVisible(english, !slip.view.french);
            pages.header()->setVisible(french, slip.view.french);
            for (int i = 0; i < 2; ++i)
                if (!pages.print(band.band()))
                    return T5SlipStep::Failed;
            pages.formFeed();
            return T5SlipStep::Printed;
        },
        [&] { return pages.finish(); });
}

} // namespace qb
