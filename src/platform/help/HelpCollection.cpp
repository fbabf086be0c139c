#include "platform/help/HelpCollection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QStandardPaths>

#include <cstdio>

namespace qb {

namespace {

QString shortHash(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

QString stampOf(const QFileInfo& f)
{
    return QStringLiteral("%1:%2:%3;")
        .arg(f.absoluteFilePath())
        .arg(f.size())
        .arg(f.lastModified().toMSecsSinceEpoch());
}

// The copy is made complete under a temporary name and renamed into place, so that another copy
// of the program never opens it half-filled. Once in place it is never rewritten: a new build of
// the help gets a new folder.
bool makeCopy(const QString& shipped, const QString& target)
{
    // The engine rewrites the documentation paths for the copy's folder.
    QHelpEngineCore source(shipped);
    source.setReadOnly(true);
    if (!source.setupData() || source.registeredDocumentations().isEmpty())
        return false;
    const QFileInfo t(target);
    if (!QDir().mkpath(t.absolutePath()))
        return false;
    const QString part =
        target + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    QFile::remove(part);
    bool filled = source.copyCollectionFile(part);
    if (filled) {
        // The copy holds only the registrations until an engine fills in contents and index.
        QHelpEngineCore copy(part);
        copy.setReadOnly(false);
        filled = copy.setupData();
    }
    if (!filled || std::rename(QFile::encodeName(part).constData(),
                               QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace

QString workingCollection(const QString& shipped)
{
    const QFileInfo info(shipped);
    const QFileInfo qch(info.absolutePath() + u'/' + info.completeBaseName() +
                        QStringLiteral(".qch"));
    const QString source = shortHash(info.absoluteFilePath());
    const QString folder = source + u'-' + shortHash(stampOf(info) + stampOf(qch));
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                     QStringLiteral("/help"));
    const QString copy = cache.filePath(folder + u'/' + info.fileName());
    if (QFileInfo::exists(copy))
        return copy;
    if (!makeCopy(info.absoluteFilePath(), copy))
        return info.absoluteFilePath();
    // Copies of earlier builds of the same collection, with their search indexes.
    for (const QString& old : cache.entryList({source + QStringLiteral("-*")}, QDir::Dirs)) {
        if (old != folder)
            QDir(cache.filePath(old)).removeRecursively();
    }
    return copy;
}

} // namespace qb
