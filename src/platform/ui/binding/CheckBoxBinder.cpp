/*
 * Binds a check box to one field: a value other than empty or "0" shows as checked, and storing
 * writes "1" or "0", converted to the field's type.
 */
#include "platform/ui/binding/CheckBoxBinder.h"

#include <QCheckBox>

namespace qb {

std::unique_ptr<ControlBinder> makeBinder(QCheckBox* box)
{
    return std::make_unique<CheckBoxBinder>(box);
}

QWidget* CheckBoxBinder::control() const
{
    return m_box;
}

void CheckBoxBinder::setUp(const QString& objectName, const std::vector<FieldInfo>& fields)
{
    if (m_box->objectName().isEmpty())
        m_box->setObjectName(objectName);
    m_field = fields.at(0);
}

void CheckBoxBinder::load(std::span<const FieldValue> values, Request)
{
    const QString v = fieldText(values[0]);
    // A number field holding 5 also shows as checked, and store() then writes 1.
    m_box->setChecked(!v.isEmpty() && v != u"0");
}

bool CheckBoxBinder::store(std::span<FieldValue> values) const
{
    values[0] = fieldValue(m_field, m_box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}

} // namespace qb
