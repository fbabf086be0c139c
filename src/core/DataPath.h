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

// The directory entries that match `path` (its last component may be a pattern): plain files
// for attributes 0, directories for 16. Their number, or with wantSize the size in bytes of the
// one entry when exactly one matched.
qint64 FnFileExists(const QString& path, int attributes, bool wantSize);

} // namespace qb
