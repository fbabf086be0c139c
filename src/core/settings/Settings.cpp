/*
 * Carries settings between Globals and the ini files. readGlobalSettings and writeGlobalSettings
 * handle the same eight keys of the "Global" section, so a key changed in one must be changed in
 * the other. The data directory goes its own way, through writeDataPath, into two files. The
 * writers share one failure path, reportSettingsNotSaved, which shows the message and gives them
 * their false result.
 */
#include "core/settings/Settings.h"

#include "core/settings/Globals.h"
#include "platform/settings/IniFile.h"

#include <QDir>

namespace qb {

// Returns false in every case so that a caller can write `ini.write(...) ||
// reportSettingsNotSaved(...)`: the message appears only when the write fails, and the whole
// expression is then false.
bool reportSettingsNotSaved(const IniFile& ini, MessageSink& sink)
{
    OwnMessage m =
        ownMessage(G.Language, u"Settings not saved",
                   u"The settings file %1 could not be written.|%2", u"Paramètres non enregistrés",
                   u"Le fichier de paramètres %1 n'a pu être écrit.|%2", MessageIcon::Exclamation);
    // Both values go in with one arg() call, which replaces in a single pass. With two calls, a
    // path containing "%2" would have the error text put into it.
    m.text = m.text.arg(QDir::toNativeSeparators(ini.path()), ini.lastError());
    sink.show(m);
    return false;
}

bool writeSetting(const QString& file, const QString& section, const QString& key,
                  const QString& value, MessageSink& sink)
{
    IniFile ini(file);
    return ini.write(section, key, value) || reportSettingsNotSaved(ini, sink);
}

bool writeDataPath(const Globals& g, const QString& dataPath, MessageSink& sink)
{
    // Both results are taken before they are combined, so a failure on the first file does not
    // keep the second from being written. If both fail, two messages are shown.
    const bool first =
        writeSetting(g.iniPath(), Ini::Initialization, Ini::DataPathQB09, dataPath, sink);
    const bool second =
        writeSetting(g.pathsIniPath(), Ini::Initialization, Ini::DataPathQB09, dataPath, sink);
    return first && second;
}

void readGlobalSettings(Globals& g, const IniFile& ini)
{
    g.DEFAULTPROV = ini.read(Ini::Global, QStringLiteral("DefaultProv"), QStringLiteral("**"));
    g.DEFAULTPROVPDL = ini.readInt(Ini::Global, QStringLiteral("DefaultProvPDL"), 183);
    g.DEFAULTCOUNTRY =
        ini.read(Ini::Global, QStringLiteral("DefaultCountry"), QStringLiteral("CAN"));
    g.DEFAULTCOUNTRYPDL = ini.readInt(Ini::Global, QStringLiteral("DefaultCountryPDL"), 4);
    if (g.DEFAULTPROV == u"**")
        g.DEFAULTPROV = QStringLiteral("BC");
    // Only 1 means French; 0, 2 or a missing key gives English. The writer stores the enumerator's
    // number, so French must keep the value 1.
    g.Language = ini.readInt(Ini::Global, QStringLiteral("Language"), 0) == 1 ? Language::French
                                                                              : Language::English;
    g.PREVIEWFORMS =
        static_cast<std::uint8_t>(ini.readInt(Ini::Global, QStringLiteral("PreviewFormsT5"), 1));
    g.PREVIEWREPORTS =
        static_cast<std::uint8_t>(ini.readInt(Ini::Global, QStringLiteral("PreviewRprtsT5"), 1));
    g.GREENBARONRPT =
        static_cast<std::uint8_t>(ini.readInt(Ini::Global, QStringLiteral("GreenBar"), 1));
}

bool writeGlobalSettings(const Globals& g, MessageSink& sink)
{
    IniFile ini(g.iniPath());
    const auto entry = [](const char* key, const QString& value) {
        return IniFile::Entry{Ini::Global, QString::fromLatin1(key), value};
    };
    // The entries go out in one write with one result, so a failure brings one message and not
    // eight. The one-byte flags are promoted to int by QString::number and are written as digits.
    const bool ok = ini.write({
        entry("GreenBar", QString::number(g.GREENBARONRPT)),
        entry("PreviewFormsT5", QString::number(g.PREVIEWFORMS)),
        entry("PreviewRprtsT5", QString::number(g.PREVIEWREPORTS)),
        entry("DefaultProv", g.DEFAULTPROV),
        entry("DefaultProvPDL", QString::number(g.DEFAULTPROVPDL)),
        entry("DefaultCountry", g.DEFAULTCOUNTRY),
        entry("DefaultCountryPDL", QString::number(g.DEFAULTCOUNTRYPDL)),
        entry("Language", QString::number(static_cast<int>(g.Language))),
    });
    return ok || reportSettingsNotSaved(ini, sink);
}

} // namespace qb
