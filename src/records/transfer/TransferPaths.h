#pragma once

#include <QString>

namespace qb {

// A directory as the transfers compare and open it: its canonical path (symbolic links and ".."
// resolved) with one trailing separator; empty when it does not exist.
QString canonicalDirectory(const QString& dir);

// Whether two directories are one: false when either does not exist.
bool sameDirectory(const QString& a, const QString& b);

} // namespace qb
