#include "core/settings/FnFileExists.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

qint64 FnFileExists(const QString& path, int attributes, bool wantSize)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    const QFileInfo info(p);
    const QDir dir = info.dir();
    // Names match exactly, as the files are opened: "qbwp090.tps" is not "QBWP090.TPS".
    const QDir::Filters filters =
        (attributes & 16 ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files) | QDir::Hidden |
        QDir::CaseSensitive;
    const QFileInfoList found = dir.entryInfoList(QStringList{info.fileName()}, filters);
    if (wantSize && found.size() == 1)
        return found.front().size();
    return found.size();
}

} // namespace qb
