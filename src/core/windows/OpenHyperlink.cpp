#include "core/windows/OpenHyperlink.h"

#include "core/settings/Globals.h"
#include "platform/ui/LinkOpener.h"

namespace qb {

bool OpenHyperlink(QWidget* window, const QString& text)
{
    Q_UNUSED(window); // the message belongs to the program, not to one window
    return openLink(text, G.Language);
}

} // namespace qb
