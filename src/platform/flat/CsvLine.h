#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

// Splits one comma-separated line: values may be quoted with '"', a doubled quote inside quotes
// is one quote. nullopt for an unterminated quote or junk after a closing quote.
std::optional<QStringList> parseCsvLine(QStringView line);

// Joins values into one line that parseCsvLine splits back: a value marked in `quoted` is put in
// quotes with its quotes doubled. A value that is not quoted holds no comma or quote.
QString joinCsvLine(const QStringList& values, const QList<bool>& quoted);

} // namespace qb
