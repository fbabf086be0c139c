#pragma once

#include <QString>

namespace qb {

// Copies one database file into another path with SQLite's backup API (a consistent copy even
// while another program writes it), through a temporary file renamed into place.
// Returns an empty string or the error.
QString copyDatabase(const QString& from, const QString& to);

} // namespace qb
