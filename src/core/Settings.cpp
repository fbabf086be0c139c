/*
 * Saves settings to the ini files and tells the user when a file cannot be written.
 */
#include "core/Settings.h"

#include "core/Globals.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/OwnMessage.h"

#include <QDir>

namespace qb {

bool writeSetting(const QString& file, const QString& section, const QString& key,
                  const QString& value)
{
    IniFile ini(file);
    if (ini.write(section, key, value))
        return true;
    OwnMessage m =
        ownMessage(G.Language, u"Settings not saved",
                   u"The settings file %1 could not be written.|%2", u"Paramètres non enregistrés",
                   u"Le fichier de paramètres %1 n'a pu être écrit.|%2", MessageIcon::Exclamation);
    // The two-argument arg fills both places in one pass, so a %2 within the path is not replaced.
    m.text = m.text.arg(QDir::toNativeSeparators(file), ini.lastError());
    showMessage(m);
    return false;
}

bool writeDataPath(const QString& dataPath)
{
    // Both results are taken before the &&, so a failure in the first file does not stop the
    // second from being written.
    const bool first = writeSetting(G.iniPath(), Ini::Initialization, Ini::DataPathQB09, dataPath);
    const bool second =
        writeSetting(G.pathsIniPath(), Ini::Initialization, Ini::DataPathQB09, dataPath);
    return first && second;
}

} // namespace qb
