#pragma once

#include <QString>

namespace qb {

// The directory entries that match `path` (its last component may be a pattern): plain files
// for attributes 0, directories for 16. Their number, or with wantSize the size in bytes of the
// one entry when exactly one matched.
qint64 FnFileExists(const QString& path, int attributes, bool wantSize);

} // namespace qb
