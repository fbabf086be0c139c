#pragma once

#include <QString>

namespace qb {

// The collection to open for a shipped one: a per-user copy in the cache folder, one per build
// of the shipped files. The help engine writes into its collection and beside it (the search
// index), and the share folder may be read-only or shared by several users. The shipped path
// itself when no copy can be made: open that one read-only.
QString workingCollection(const QString& shipped);

} // namespace qb
