#pragma once

#include "core/data/DataDictionary.h"

#include <functional>
#include <string>
#include <vector>

namespace qb {

// A payer's recipients that have a T5 slip, in the order of their key by payer, read with only
// the fields a slip takes (the others are left as primed): one short read a payer instead of
// pages of whole records. A stored value that does not fit its field is reported and fails the
// read. The recipient file must be open.
class SlipRecipients {
public:
    explicit SlipRecipients(DataDictionary& d);

    // Calls `each` for every such recipient of `payer` until it returns false; false when the
    // read failed (reported) or `each` stopped it.
    bool forEach(std::int32_t payer, const std::function<bool(const Recipient&)>& each);

private:
    DataDictionary& m_d;
    std::vector<int> m_fields; // layout fields, in column order
    std::string m_sql;
};

} // namespace qb
