/*
 * Carries one field between a form and a code drop list, converting between the field's text and
 * the list's number.
 */
#include "core/lookup/CodeDropListBinder.h"

#include "core/lookup/CodeDropList.h"

namespace qb {

std::unique_ptr<ControlBinder> makeBinder(CodeDropList* list)
{
    return std::make_unique<CodeDropListBinder>(list);
}

QWidget* CodeDropListBinder::control() const
{
    return m_list;
}

void CodeDropListBinder::setUp(const QString& objectName, const std::vector<FieldInfo>& fields)
{
    if (m_list->objectName().isEmpty())
        m_list->setObjectName(objectName);
    m_field = fields.at(0);
}

void CodeDropListBinder::load(std::span<const FieldValue> values, Request)
{
    // Text that is empty or not a number shows no choice.
    bool ok = false;
    const std::int64_t v = fieldText(values[0]).toLongLong(&ok);
    m_list->setStored(ok ? std::optional<std::int64_t>(v) : std::nullopt);
}

bool CodeDropListBinder::store(std::span<FieldValue> values) const
{
    // Without a choice the field is left untouched, not blanked, and the store still succeeds.
    if (const auto v = m_list->stored())
        values[0] = fieldValue(m_field, QString::number(*v));
    return true;
}

} // namespace qb
