#pragma once

#include "app/ProcedureRegistry.h"
#include "core/frame/MainFrame.h"
#include "platform/help/HelpViewer.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

namespace qb::test {

// The real frame on the real procedure registry, shown and active, as a user meets it.
inline std::unique_ptr<MainFrame> openRealFrame(Launcher& registry, MessageSink& sink)
{
    setHelpDirectory(QStringLiteral(QB_SHARE_DIR "/help"));
    fillProcedureRegistry(registry, sink);
    auto frame = std::make_unique<MainFrame>(registry);
    frame->show();
    QApplication::setActiveWindow(frame.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    return frame;
}

// Closes the frame's windows, lets them go, then the frame.
inline void closeRealFrame(std::unique_ptr<MainFrame>& frame)
{
    if (!frame)
        return;
    frame->mdiArea()->closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame.reset();
}

// The first window of type W open in the frame, or null.
template <class W> W* frameWindow(const MainFrame& frame)
{
    for (QMdiSubWindow* sub : frame.mdiArea()->subWindowList())
        if (auto* w = qobject_cast<W*>(sub->widget()))
            return w;
    return nullptr;
}

} // namespace qb::test
