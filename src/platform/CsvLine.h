#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

// Splits one comma-separated line: values may be quoted with '"', a doubled quote inside quotes
// is one quote. nullopt for an unterminated quote or junk after a closing quote.
std::optional<QStringList> parseCsvLine(QStringView line);

} // namespace qb
