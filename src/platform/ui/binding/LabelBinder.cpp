/*
 * Shows one field in a label, as text or as a number through an optional picture, and writes
 * nothing back. setUp() must run before setPicture() and load(), since both decide by m_field.
 */
#include "platform/ui/binding/LabelBinder.h"

#include <QLabel>

namespace qb {

std::unique_ptr<ControlBinder> makeBinder(QLabel* label)
{
    return std::make_unique<LabelBinder>(label);
}

QWidget* LabelBinder::control() const
{
    return m_label;
}

void LabelBinder::setUp(const QString& objectName, const std::vector<FieldInfo>& fields)
{
    if (m_label->objectName().isEmpty())
        m_label->setObjectName(objectName);
    m_field = fields.at(0);
}

bool LabelBinder::setPicture(const Picture& picture)
{
    if (m_field.isText())
        return false;
    m_picture = picture;
    return true;
}

void LabelBinder::load(std::span<const FieldValue> values, Request)
{
    if (m_field.isText()) {
        m_label->setText(fieldText(values[0]));
        return;
    }
    const std::int64_t units = std::get<std::int64_t>(values[0]);
    // A number wider than the picture shows whole: never cut.
    const auto shown = m_picture ? m_picture->format(units) : std::nullopt;
    // Without a picture, or when format() gives no result, 1250 at scale 2 shows as "12.50".
    m_label->setText(shown ? shown->trimmed() : decimalText(units, m_field.scale));
}

bool LabelBinder::store(std::span<FieldValue>) const
{
    // True with the values untouched, as false would mean that the control holds an unfit value.
    return true;
}

} // namespace qb
