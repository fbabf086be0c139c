/*
 * Shows a window as a child of the main frame, or opens it alone when there is no frame.
 */
#include "printing/summaries/OpenInFrame.h"

#include "core/frame/MainFrame.h"

namespace qb {

void openInFrame(Window* window)
{
    if (MainFrame* frame = MainFrame::instance())
        frame->addChild(window);
    else
        window->open();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace qb
