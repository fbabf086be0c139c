#pragma once

#include <QString>

namespace qb {

// Whether the file system of `folder` has no room left for a write (less than a few pages).
bool folderHasNoRoom(const QString& folder);

// Whether a write in `folder` that failed with `error` (errno at the failure, 0 when unknown)
// met a full disk: the system says so, or the folder's file system has no room left (errno is not
// always kept by the layers between the write and its caller).
bool diskIsFull(int error, const QString& folder);

} // namespace qb
