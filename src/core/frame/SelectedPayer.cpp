/*
 * Updates the globals before the status zone, whose text is read from them; id 0 drops the given
 * name.
 */
#include "core/frame/SelectedPayer.h"

#include "core/frame/MainFrame.h"
#include "core/settings/Globals.h"

namespace qb {

void selectPayer(std::int32_t id, const QString& name)
{
    G.SelectedPayer = id;
    G.SelectedPayerName = id == 0 ? QString() : name;
    if (MainFrame* frame = MainFrame::instance())
        frame->setStatusZone2(G.selectedPayerText());
}

} // namespace qb
