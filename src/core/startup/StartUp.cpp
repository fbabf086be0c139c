/*
 * Brings Globals to a working state at start-up. The steps depend on each other: the data
 * directory is settled first, then the transmitter file is carried over, the global settings are
 * read, the language picks the lookup and help files, and last the operator file is opened. An
 * unusable directory does not stop the run; it is noted in the result, and reportUnusableDataPath
 * can tell the user about it.
 */
#include "core/startup/StartUp.h"

#include "core/data/DataDictionary.h"
#include "core/lookup/LookupFiles.h"
#include "core/settings/DataPath.h"
#include "core/settings/Settings.h"
#include "platform/Text.h"
#include "platform/settings/IniFile.h"
#include "platform/store/Backup.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

namespace {

const QString kTransmitterFile = QStringLiteral("Transmtr.TPS");

// The working directory's transmitter file comes from the data directory when only it has one.
void carryTransmitter(const Globals& g)
{
    const QString here = QDir(g.ProgramPath).filePath(kTransmitterFile);
    const QString there = g.DataPath + kTransmitterFile;
    // Copies only when the working directory has no such file, so an existing one is never
    // overwritten.
    if (!QFileInfo::exists(here) && QFileInfo::exists(there))
        copyDatabase(there, here); // nothing is reported: the transmitter window starts afresh
}

// `opened` tells the two zeros apart: an empty operator file, or one that could not be opened.
int readOperator(Globals& g, MessageSink& sink, bool& opened)
{
    DataDictionary d(g.fileNames(), sink);
    opened = d.users.open();
    if (!opened)
        return 0;
    const auto count = static_cast<int>(d.users.records());
    // A nonzero result becomes the current operator; zero leaves g.User as the caller set it.
    if (const std::int32_t only = Users::soleOperator(d.users))
        g.User = only;
    d.users.close();
    return count;
}

} // namespace

StartUpResult runStartUp(Globals& g, MessageSink& sink)
{
    StartUpResult result;
    g.IniFile = QStringLiteral("Olvex.ini");
    const IniFile ini(g.iniPath());
    const IniFile paths(g.pathsIniPath());

    QString dataPath = ini.read(Ini::Initialization, Ini::DataPathQB09, g.ProgramPath);
    const QString second =
        paths.read(Ini::Initialization, Ini::DataPathQB09, QStringLiteral("None"));
    // The paths file wins over the first one: with "/a" in Olvex.ini and "/b" there, "/b" is used.
    // "None" marks a missing entry, and the value from the first file, or else the program
    // directory, then stands.
    if (second != u"None")
        dataPath = rightTrimmed(second);
    g.setDataPath(normaliseDataPath(dataPath, g.ProgramPath));

    // Must follow setDataPath, because the source path is built from g.DataPath.
    carryTransmitter(g);

    // A directory that is absent for a moment (a network folder) must not cost the setting.
    result.dataPathUnusable = directoryState(g.DataPath) != DirectoryState::Usable;
    if (!result.dataPathUnusable)
        writeDataPath(g, g.DataPath, sink);

    // Must come before the two file names below, which depend on the language.
    readGlobalSettings(g, ini);
    g.LookupFile = lookupFileName(g.Language);
    g.HelpFile = g.Language == Language::French ? QStringLiteral("QBAide08.chm")
                                                : QStringLiteral("QBHelp08.chm");
    g.User = 0;
    result.operators = readOperator(g, sink, result.operatorFileOpened);
    return result;
}

// The text uses g.Language and g.DataPath, so call it after runStartUp has filled them.
void reportUnusableDataPath(const Globals& g, MessageSink& sink)
{
    OwnMessage m = ownMessage(
        g.Language, u"Data directory not available",
        u"The data directory %1 does not exist or cannot be written.|Choose another one with "
        u"File -- Datapath.",
        u"Répertoire de données introuvable",
        u"Le répertoire de données %1 n'existe pas ou ne peut être écrit.|Choisissez-en un autre "
        u"avec Fichier -- Chemin de données.",
        MessageIcon::Exclamation);
    m.text = m.text.arg(QDir::toNativeSeparators(g.DataPath));
    sink.show(m);
}

} // namespace qb
