#pragma once

#include <QString>

namespace qb {

// A data directory as it is stored: absolute (a relative one is taken from the working
// directory), cleaned, ending with one separator.
QString normaliseDataPath(const QString& raw, const QString& workingDirectory);

enum class DirectoryState { Usable, Missing, NotADirectory, NotWritable };
DirectoryState directoryState(const QString& path);

// Wildcards have no place in a typed directory.
bool hasWildcards(const QString& path);

} // namespace qb
