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

    // Calls `each` for every such recipient of `payer` whose AUTOINC is from `first` to `last`
    // until it returns false; false when the read failed (reported) or `each` stopped it.
    bool forEach(std::int32_t payer, std::int32_t first, std::int32_t last,
                 const std::function<bool(const Recipient&)>& each);
    bool forEach(std::int32_t payer, const std::function<bool(const Recipient&)>& each);

    // The AUTOINC of every recipient of `payer`, slip or not, in key order, from the key alone:
    // where to split a payer's slips into parts read apart. False when the read failed
    // (reported).
    bool keys(std::int32_t payer, std::vector<std::int32_t>& out);

private:
    // Reports the connection's error; false.
    bool readFailed();

    DataDictionary& m_d;
    std::vector<int> m_fields; // layout fields, in column order
    std::string m_sql;
    std::string m_keysSql;
};

} // namespace qb
