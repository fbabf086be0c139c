#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

namespace qb {

// The one collation of every text key: accented letters sort beside their base letter, case and
// trailing blanks are ignored, accents are not ("Émile" = "émile" ≠ "Emile").
int compareKeyText(QStringView a, QStringView b);

// The first level of the collation: case and accents folded away. Type-ahead and locators match
// typed prefixes on it ("e" finds "Égypte").
QString firstLevel(QStringView text);

// True when `text` starts with `prefix` at the first level.
bool startsWithFirstLevel(QStringView text, QStringView prefix);

inline constexpr const char* kKeyCollation = "QBKEY";

// Registers QBKEY on a connection; every connection of the program must have it.
bool registerCollations(sqlite3* db);

} // namespace qb
