/*
 * Stores a window's normal rectangle and maximized state in an ini section named after its
 * procedure, restores them, and fits a window to its screen. Saving and restoring share the same
 * keys and do nothing when the UI context gives no file. Restoring applies the stored numbers as
 * they are; keepOnScreen is the separate step that fits them to the current screen.
 */
#include "platform/ui/GeometryStore.h"

#include "platform/UiContext.h"
#include "platform/settings/IniFile.h"

#include <QScreen>

#include <QWidget>
#include <algorithm>

namespace qb {

namespace {

const QString kSectorsSection = QStringLiteral("__Dont_Touch_Me__");
const QString kSectorsKey = QStringLiteral("Sectors");

// The context holds a callable that may be unset; the empty path then tells both callers to leave
// the file alone.
QString geometryFile()
{
    return uiContext().geometryFile ? uiContext().geometryFile() : QString();
}

} // namespace

bool restoreWindowGeometry(const QString& procedure, QWidget* window)
{
    const QString file = geometryFile();
    if (file.isEmpty() || !window)
        return false;
    const IniFile ini(file);
    const int w = ini.readInt(procedure, QStringLiteral("Width"), 0);
    const int h = ini.readInt(procedure, QStringLiteral("Height"), 0);
    // A procedure with no saved size reads as 0 by 0, so its window keeps the geometry it has.
    if (w <= 0 || h <= 0)
        return false;
    window->setGeometry(ini.readInt(procedure, QStringLiteral("XPos"), 0),
                        ini.readInt(procedure, QStringLiteral("YPos"), 0), w, h);
    // Set after the rectangle, which stays the size to return to when the window leaves the
    // maximized state.
    if (ini.readInt(procedure, QStringLiteral("Maximize"), 0))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return true;
}

bool saveWindowGeometry(const QString& procedure, const QWidget* window)
{
    // Having nowhere to save counts as success; false is kept for a failed write.
    const QString file = geometryFile();
    if (file.isEmpty() || !window)
        return true;
    IniFile ini(file);
    // A maximized or minimized window reports its temporary rectangle, so the normal one is saved
    // instead.
    const QRect g = window->isMaximized() || window->isMinimized() ? window->normalGeometry()
                                                                   : window->geometry();
    std::vector<IniFile::Entry> entries = {
        {procedure, QStringLiteral("Maximize"), QString::number(window->isMaximized() ? 1 : 0)},
        {procedure, QStringLiteral("Minimize"), QString::number(window->isMinimized() ? 1 : 0)},
        {procedure, QStringLiteral("XPos"), QString::number(g.x())},
        {procedure, QStringLiteral("YPos"), QString::number(g.y())},
        {procedure, QStringLiteral("Width"), QString::number(g.width())},
        {procedure, QStringLiteral("Height"), QString::number(g.height())},
    };
    // The list of saved procedures gains a name once, whatever its case: with "A,B", saving "b"
    // leaves it alone and saving "C" makes it "A,B,C".
    QStringList sectors = ini.read(kSectorsSection, kSectorsKey).split(u',', Qt::SkipEmptyParts);
    if (!sectors.contains(procedure, Qt::CaseInsensitive)) {
        sectors << procedure;
        entries.push_back({kSectorsSection, kSectorsKey, sectors.join(u',')});
    }
    const bool ok = ini.write(entries);
    return ok;
}

void keepOnScreen(QWidget* window)
{
    if (!window || !window->screen())
        return;
    const QRect room = window->screen()->availableGeometry();
    // The frame's title bar and borders are the window manager's: keep room for them.
    const QRect frame = window->frameGeometry();
    // A frame of 816x639 around a content of 800x600 gives 16x39, so a free area of 1920x1040
    // allows a content of at most 1904x1001. The minimum size is applied last and wins over that
    // limit.
    const QSize extra = frame.size() - window->geometry().size();
    QRect at(window->geometry().topLeft(),
             window->size().boundedTo(room.size() - extra).expandedTo(window->minimumSize()));
    const QPoint inset = window->geometry().topLeft() - frame.topLeft();
    // std::clamp needs its lower bound not above its upper one. With a free area 1920 wide from 0,
    // an inset of 8 and a minimum width of 2000, the upper bound would be -80; std::max raises it
    // to 8 and the left edge is held there.
    at.moveLeft(std::clamp(at.left(), room.left() + inset.x(),
                           std::max(room.left() + inset.x(), room.right() - at.width() + 1)));
    at.moveTop(std::clamp(at.top(), room.top() + inset.y(),
                          std::max(room.top() + inset.y(), room.bottom() - at.height() + 1)));
    window->setGeometry(at);
}

} // namespace qb
