#pragma once

#include "platform/MessageSink.h"

#include <QString>

namespace qb {

class IniFile;
struct Globals;

// Section and key names of the settings files.
namespace Ini {
inline const QString Initialization = QStringLiteral("Initialization");
inline const QString Global = QStringLiteral("Global");
inline const QString DataPathQB09 = QStringLiteral("DataPathQB09");
// Last year's data directory, and the companion T4PS program's.
inline const QString DataPathQB08 = QStringLiteral("DataPathQB08");
inline const QString DataPathQBY08 = QStringLiteral("DataPathQBY08");
} // namespace Ini

// Shows "Settings not saved" for a settings file that could not be written; false.
bool reportSettingsNotSaved(const IniFile& ini, MessageSink& sink);

// Writes one setting; a file that cannot be written is reported to `sink` and false returned.
bool writeSetting(const QString& file, const QString& section, const QString& key,
                  const QString& value, MessageSink& sink);

// Writes the data directory to "Olvex.ini" and then "Olvex09Paths.ini".
bool writeDataPath(const Globals& g, const QString& dataPath, MessageSink& sink);

// The "Global" section: the default province and country with their lookup ids, the language
// and the preview and green-bar flags. Read at start-up; written in one go.
void readGlobalSettings(Globals& g, const IniFile& ini);
bool writeGlobalSettings(const Globals& g, MessageSink& sink);

} // namespace qb
