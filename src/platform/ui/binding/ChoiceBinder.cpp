/*
 * Translates between a field's value and its position in the value list, leaving the control
 * itself to the derived class's chosen() and choose().
 */
#include "platform/ui/binding/ChoiceBinder.h"

namespace qb {

void ChoiceBinder::setUp(const QString& objectName, const std::vector<FieldInfo>& fields)
{
    m_field = fields.at(0);
    name(objectName);
}

void ChoiceBinder::load(std::span<const FieldValue> values, Request)
{
    // indexOf() gives -1 for an unlisted value, which stands for no choice.
    choose(static_cast<int>(m_values.indexOf(fieldText(values[0]))));
}

bool ChoiceBinder::store(std::span<FieldValue> values) const
{
    const int at = chosen();
    if (at >= 0 && at < m_values.size())
        values[0] = fieldValue(m_field, m_values[at]);
    return true;
}

} // namespace qb
