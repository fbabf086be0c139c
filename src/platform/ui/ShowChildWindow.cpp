#include "platform/ui/ShowChildWindow.h"

#include "platform/ui/Window.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace qb {

namespace {

// The area maximizes a window that becomes active while the active one is maximized; one that
// cannot grow would be drawn at its own size without a frame. Connected before the area's own
// handler of the same signal, so the area sees the option while it activates this window.
void keepNormalOnActivation(QMdiArea& area, QMdiSubWindow& sub)
{
    QObject::connect(&sub, &QMdiSubWindow::aboutToActivate, &area, [&area] {
        area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
        QObject::connect(
            &area, &QMdiArea::subWindowActivated, &area,
            [&area] { area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false); },
            Qt::SingleShotConnection);
    });
}

} // namespace

QMdiSubWindow* showChildWindow(QMdiArea& area, Window& window)
{
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (!window.sizable()) {
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        keepNormalOnActivation(area, *sub);
    }
    sub->setWidget(&window);
    area.addSubWindow(sub);
    window.open();
    sub->setWindowTitle(window.windowTitle());
    window.restoreGeometryTo(sub);
    // Its frame follows its content, which the user cannot stretch.
    if (!window.sizable() && sub->layout())
        sub->layout()->setSizeConstraint(QLayout::SetFixedSize);
    sub->show();
    return sub;
}

} // namespace qb
