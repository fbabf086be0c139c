/*
 * Answers what a table description implies: the range each storage type holds, and where a named
 * field, the primary key or the auto-numbered field sits. Layout::set() refuses numbers outside
 * these bounds, and copyByNames() pairs fields through fieldIndex().
 */
#include "platform/store/Layout.h"

namespace qb {

std::int64_t FieldInfo::minimum() const
{
    switch (type) {
    case FieldType::Byte:
    case FieldType::UShort:
    case FieldType::ULong:
        return 0;
    case FieldType::Short:
        return INT16_MIN;
    case FieldType::Long:
        return INT32_MIN;
    case FieldType::Decimal:
        // The digits alone set the bound, counted in units: for an amount these are cents, so the
        // scale is not passed.
        return NumberFormat::ofDigits(width).minimum;
    case FieldType::String:
        break;
    }
    return 0;
}

std::int64_t FieldInfo::maximum() const
{
    switch (type) {
    case FieldType::Byte:
        return UINT8_MAX;
    case FieldType::UShort:
        return UINT16_MAX;
    case FieldType::ULong:
        return UINT32_MAX;
    case FieldType::Short:
        return INT16_MAX;
    case FieldType::Long:
        return INT32_MAX;
    case FieldType::Decimal:
        return NumberFormat::ofDigits(width).maximum;
    case FieldType::String:
        break;
    }
    return 0;
}

int TableInfo::fieldIndex(std::string_view name) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const KeyInfo* TableInfo::primaryKey() const
{
    for (const auto& k : keys)
        if (k.primary())
            return &k;
    return nullptr;
}

int TableInfo::autoNumberField() const
{
    // A composite key is passed over even when flagged, since only a single component can be
    // numbered.
    for (const auto& k : keys)
        if (k.autoNumber() && k.fields.size() == 1)
            return k.fields.front();
    return -1;
}

} // namespace qb
