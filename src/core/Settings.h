#pragma once

#include <QString>

namespace qb {

// Section and key names of the settings files.
namespace Ini {
inline const QString Initialization = QStringLiteral("Initialization");
inline const QString Global = QStringLiteral("Global");
inline const QString DataPathQB09 = QStringLiteral("DataPathQB09");
} // namespace Ini

// Writes one setting; a file that cannot be written is reported to the user and false returned.
bool writeSetting(const QString& file, const QString& section, const QString& key,
                  const QString& value);

// Writes the data directory to "Olvex.ini" and then "Olvex09Paths.ini".
bool writeDataPath(const QString& dataPath);

} // namespace qb
