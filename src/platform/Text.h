#pragma once

#include <QString>

namespace qb {

// One notion of blank for the whole program: white space. Stored text keeps no trailing blanks.
bool isBlank(const QString& s);
QString rightTrimmed(const QString& s);

} // namespace qb
