/*
 * Formats single values for the intermediate records; the functions keep no state.
 */
#include "filing/federal/T5RecordRules.h"

#include "platform/Text.h"

namespace qb {

QString T5RecordRules::compactPostalCode(const QString& code)
{
    if (code.size() > 3 && code[3] == u' ')
        return code.left(3) + code.mid(4);
    return code;
}

QString T5RecordRules::accountNumber(std::int64_t account)
{
    if (account <= 0)
        return QStringLiteral("HA0000000");
    // Padding keeps the cut after nine digits right for short numbers: 1234500001 becomes
    // "0001234500001", then "000123450RZ0001". Negative numbers were already handled like 0.
    const QString digits = QString::number(account).rightJustified(13, u'0');
    return digits.left(9) + QStringLiteral("RZ") + digits.mid(9);
}

QString T5RecordRules::zeroWhenBlank(const QString& value, int width)
{
    return rightTrimmed(value).isEmpty() ? QString(width, u'0') : value;
}

} // namespace qb
