#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace qb {

class Window;

// Shows a window of the program in an MDI area, in the language in force and at its saved
// geometry, in front. A window that is not sizable opens normal and framed at its own size, with
// no maximize button, and leaves the maximized windows maximized behind it.
QMdiSubWindow* showChildWindow(QMdiArea& area, Window& window);

} // namespace qb
