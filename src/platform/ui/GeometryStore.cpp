#include "platform/ui/GeometryStore.h"

#include "platform/settings/IniFile.h"
#include "platform/ui/UiContext.h"

#include <QWidget>

namespace qb {

namespace {

const QString kSectorsSection = QStringLiteral("__Dont_Touch_Me__");
const QString kSectorsKey = QStringLiteral("Sectors");

QString geometryFile()
{
    return uiContext().geometryFile ? uiContext().geometryFile() : QString();
}

} // namespace

void restoreWindowGeometry(const QString& procedure, QWidget* window)
{
    const QString file = geometryFile();
    if (file.isEmpty() || !window)
        return;
    const IniFile ini(file);
    const int w = ini.readInt(procedure, QStringLiteral("Width"), 0);
    const int h = ini.readInt(procedure, QStringLiteral("Height"), 0);
    if (w <= 0 || h <= 0)
        return;
    window->setGeometry(ini.readInt(procedure, QStringLiteral("XPos"), 0),
                        ini.readInt(procedure, QStringLiteral("YPos"), 0), w, h);
    if (ini.readInt(procedure, QStringLiteral("Maximize"), 0))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

bool saveWindowGeometry(const QString& procedure, const QWidget* window)
{
    const QString file = geometryFile();
    if (file.isEmpty() || !window)
        return true;
    IniFile ini(file);
    const QRect g = window->isMaximized() || window->isMinimized() ? window->normalGeometry()
                                                                   : window->geometry();
    bool ok = ini.writeInt(procedure, QStringLiteral("Maximize"), window->isMaximized() ? 1 : 0) &&
              ini.writeInt(procedure, QStringLiteral("Minimize"), window->isMinimized() ? 1 : 0) &&
              ini.writeInt(procedure, QStringLiteral("XPos"), g.x()) &&
              ini.writeInt(procedure, QStringLiteral("YPos"), g.y()) &&
              ini.writeInt(procedure, QStringLiteral("Width"), g.width()) &&
              ini.writeInt(procedure, QStringLiteral("Height"), g.height());
    QStringList sectors = ini.read(kSectorsSection, kSectorsKey).split(u',', Qt::SkipEmptyParts);
    if (ok && !sectors.contains(procedure, Qt::CaseInsensitive)) {
        sectors << procedure;
        ok = ini.write(kSectorsSection, kSectorsKey, sectors.join(u','));
    }
    return ok;
}

} // namespace qb
