#include "platform/ui/GeometryStore.h"

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace qb {
namespace {

// A window placed or sized for another screen ends wholly on this one, smaller if it must; one
// that fits stays where it is.
TEST(KeepOnScreen, AWindowEndsWhollyOnTheScreensFreeArea)
{
    QWidget probe;
    ASSERT_NE(probe.screen(), nullptr);
    const QRect room = probe.screen()->availableGeometry();
    const struct {
        const char* name;
        QRect at;
        bool stays;
    } cases[] = {
        {"fits", QRect(room.topLeft() + QPoint(40, 40), QSize(300, 200)), true},
        {"saved on a larger screen", QRect(room.topLeft(), room.size() + QSize(900, 700)), false},
        {"partly off to the right and below",
         QRect(room.bottomRight() - QPoint(100, 80), QSize(400, 300)), false},
        {"above and left of the screen", QRect(room.topLeft() - QPoint(500, 400), QSize(300, 200)),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(c.at);
        keepOnScreen(&window);
        EXPECT_TRUE(room.contains(window.geometry()))
            << window.geometry().x() << ',' << window.geometry().y() << ' ' << window.width() << 'x'
            << window.height();
        if (c.stays) {
            EXPECT_EQ(window.geometry(), c.at);
        }
    }
}

} // namespace
} // namespace qb
