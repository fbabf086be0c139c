/*
 * Blank is whatever QChar::isSpace accepts, tabs included; an empty string counts as blank.
 */
#include "platform/Text.h"

namespace qb {

bool isBlank(const QString& s)
{
    for (QChar c : s)
        if (!c.isSpace())
            return false;
    return true;
}

QString rightTrimmed(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

} // namespace qb
