#pragma once

#include <QString>

#include <sys/types.h>

namespace qb {

// Files that copies of the program run by other users must write too (data files, their
// journals, the records of unfinished commits, the write turns) are made with the permissions
// their folder gives: writable by every class of user that may write the folder, readable by
// every class that may read it, whatever the creator's umask.
mode_t sharedFileMode(const QString& folder);

// Sets `path`, a file this process has just made, to its folder's mode. False when refused.
bool shareNewFile(const QString& path);

// The name of the SQLite file system that every connection of the store opens its files
// through: the system's own, except that a database or super-journal it makes is given its
// folder's mode (journals take their database's mode in SQLite itself).
const char* sharedVfsName();

} // namespace qb
