/*
 * Cuts the month's short name from a fixed-width table and joins it with the day and year.
 */
#include "core/text/FnFormatToday.h"

namespace qb {

QString FnFormatToday(Language language, const QDate& today)
{
    // Four-character slots, trailing blanks removed.
    static const QString english =
        QStringLiteral("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec ");
    static const QString french =
        QStringLiteral("Jan Fév MarsAvr Mai JuinJul AoûtSep Oct Nov Déc ");
    const QString& table = language == Language::French ? french : english;
    // March starts at (3 - 1) * 4 = 8: French gives "Mars", English "Mar " trimmed to "Mar".
    const QString month = table.mid((today.month() - 1) * 4, 4).trimmed();
    return QStringLiteral("%1 %2 %3")
        .arg(today.day())
        .arg(month)
        .arg(today.year())
        .leftJustified(20);
}

} // namespace qb
