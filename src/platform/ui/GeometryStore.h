#pragma once

#include <QString>

class QWidget;

namespace qb {

// Window positions kept under the procedure's name in the geometry file of the UI context (never
// in "Olvex.ini"). Nothing happens when no geometry file is set. True when a geometry was
// applied.
bool restoreWindowGeometry(const QString& procedure, QWidget* window);
// Returns false when the file could not be written.
bool saveWindowGeometry(const QString& procedure, const QWidget* window);
// A top-level window made to lie wholly on the screen's free area, smaller if it must: a size
// saved on a larger screen, or a default, never puts part of it out of reach.
void keepOnScreen(QWidget* window);

} // namespace qb
