/*
 * Brings the globals to a usable state at program start: it settles the data directory, reads the
 * user's defaults and counts the operators. runStartUp keeps a fixed order, since the file names
 * are built from the data path, the lookup file name from the language, and the operators are read
 * through g.fileNames(). An unusable directory is only flagged in the result;
 * reportUnusableDataPath shows the message when the caller chooses.
 */
#include "core/StartUp.h"

#include "core/DataDictionary.h"
#include "core/DataPath.h"
#include "core/LookupFiles.h"
#include "core/Settings.h"
#include "platform/settings/IniFile.h"
#include "platform/store/Backup.h"
#include "platform/ui/OwnMessage.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

namespace {

const QString kTransmitterFile = QStringLiteral("Transmtr.TPS");

QString rightTrimmed(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

void readGlobalDefaults(Globals& g, const IniFile& ini)
{
    g.DEFAULTPROV = ini.read(Ini::Global, QStringLiteral("DefaultProv"), QStringLiteral("**"));
    g.DEFAULTPROVPDL = ini.readInt(Ini::Global, QStringLiteral("DefaultProvPDL"), 183);
    g.DEFAULTCOUNTRY =
        ini.read(Ini::Global, QStringLiteral("DefaultCountry"), QStringLiteral("CAN"));
    g.DEFAULTCOUNTRYPDL = ini.readInt(Ini::Global, QStringLiteral("DefaultCountryPDL"), 4);
    // "**" stands for no province, whether the key is missing or holds it, and becomes BC.
    if (g.DEFAULTPROV == u"**")
        g.DEFAULTPROV = QStringLiteral("BC");
    // Only 1 means French; a missing key or another number gives English.
    g.Language = ini.readInt(Ini::Global, QStringLiteral("Language"), 0) == 1 ? Language::French
                                                                              : Language::English;
    g.PREVIEWFORMS =
        static_cast<std::uint8_t>(ini.readInt(Ini::Global, QStringLiteral("PreviewFormsT5"), 1));
    g.PREVIEWREPORTS =
        static_cast<std::uint8_t>(ini.readInt(Ini::Global, QStringLiteral("PreviewRprtsT5"), 1));
    g.GREENBARONRPT =
        static_cast<std::uint8_t>(ini.readInt(Ini::Global, QStringLiteral("GreenBar"), 1));
}

// The working directory's transmitter file comes from the data directory when only it has one.
void carryTransmitter(const Globals& g)
{
    const QString here = QDir(g.ProgramPath).filePath(kTransmitterFile);
    // Plain joining works because normaliseDataPath leaves a slash at the end of DataPath, so this
    // must run after it.
    const QString there = g.DataPath + kTransmitterFile;
    if (!QFileInfo::exists(here) && QFileInfo::exists(there))
        copyDatabase(there, here); // nothing is reported: the transmitter window starts afresh
}

int readOperator(Globals& g, MessageSink& sink)
{
    DataDictionary d(g.fileNames(), sink);
    if (!d.users.open())
        return 0;
    const auto count = static_cast<int>(d.users.records());
    // g.User changes only when soleOperator returns a nonzero number; otherwise the 0 set by
    // runStartUp stays, as it does when the file does not open.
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
    // The paths file wins over the main settings file; "None" is the answer when it has no entry.
    // With no entry in either, the program directory is used.
    if (second != u"None")
        dataPath = rightTrimmed(second);
    g.DataPath = normaliseDataPath(dataPath, g.ProgramPath);

    carryTransmitter(g);

    // A directory that is absent for a moment (a network folder) must not cost the setting.
    result.dataPathUnusable = directoryState(g.DataPath) != DirectoryState::Usable;
    // Both files get the normalised form, so a relative path is stored as absolute and the two
    // agree at the next start.
    if (!result.dataPathUnusable)
        writeDataPath(g.DataPath);

    g.FileParent = g.DataPath + QStringLiteral("QBWP090.TPS");
    g.FileChild = g.DataPath + QStringLiteral("QBWC090.TPS");

    readGlobalDefaults(g, ini);
    g.LookupFile = lookupFileName(g.Language);
    g.HelpFile = g.Language == Language::French ? QStringLiteral("QBAide08.chm")
                                                : QStringLiteral("QBHelp08.chm");
    g.User = 0;
    result.operators = readOperator(g, sink);
    return result;
}

void reportUnusableDataPath(const Globals& g)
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
    showMessage(m);
}

} // namespace qb
