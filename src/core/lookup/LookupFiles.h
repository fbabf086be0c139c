#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

namespace qb {

// The supplied lookup file of a language: "English.TPS" or "French.TPS".
QString lookupFileName(Language language);

// Where the program's supplied read-only files are: beside the program or in its share folder.
// Returns the full path of `fileName` in the first folder that has it, else the share folder's
// path for it (so that the missing file is reported under the name the program looked for).
QString suppliedFile(const QString& fileName);

// Builds one lookup file from the CSV source (id,topic,abbreviation,english,french) into `outPath`,
// written to a temporary file and renamed into place. Returns an empty string or the error.
QString buildLookupFile(const QString& csvPath, Language language, const QString& outPath);

} // namespace qb
