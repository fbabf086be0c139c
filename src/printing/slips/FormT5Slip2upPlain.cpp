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
                            *run.sink, run.language);
    const QString english = QStringLiteral("ENGLISH");
    const QString french = QStringLiteral("FRENCH");
    print::Band forms(0);
    FormDrawing::of(T5SlipForms::TwoUp).addTo(forms, QStringLiteral("FORM"), QPoint(0, 0));
    FormDrawing::of(T5SlipForms::TwoUpEnglish).addTo(forms, english, QPoint(0, 0));
    FormDrawing::of(T5SlipForms::TwoUpFrench).addTo(forms, french, QPoint(0, 0));
    pages.setHeader(std::move(forms));
    T5SlipBand band(layout, true);
    return walkT5Slips(
        run,
        [&](const T5Slip& slip) {
            // Set before the first band, which starts the sheet and draws its form.
            pages.header()->setVisible(english, !slip.view.french);
            pages.header()->setVisible(french, slip.view.french);
            band.fill(slip.view);
            (void)pages.print(band.band());
            (void)pages.print(band.band());
            pages.formFeed();
            return true;
        },
        [&] { return pages.finish(); });
}

} // namespace qb
