#pragma once

#include <QString>

class QWidget;

namespace qb {

// Opens a web or "mailto:" address with the desktop's handler, reporting a failure in the
// language in force. `window` is the window that asks.
bool OpenHyperlink(QWidget* window, const QString& text);

} // namespace qb
