#pragma once

#include <QString>

#include <cstdint>

namespace qb {

// The small rules of the federal intermediate records.
class T5RecordRules {
public:
    // "V5K 1A1" becomes "V5K1A1": a blank in the fourth place is squeezed out; any other code
    // stays as it is.
    static QString compactPostalCode(const QString& code);
    // 1234567890001 as "123456789RZ0001"; 0 (no account) as "HA0000000".
    static QString accountNumber(std::int64_t account);
    // A blank transit or account number as zeros of its width.
    static QString zeroWhenBlank(const QString& value, int width);
};

} // namespace qb
