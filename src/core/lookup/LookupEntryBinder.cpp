/*
 * Connects a lookup entry to a form's code and id fields through a small set of shared values. The
 * entry's callbacks write those values as the user chooses, load fills them from the form, and
 * store copies them back, so the form never reads the widget's text.
 */
#include "core/lookup/LookupEntryBinder.h"

#include <QLineEdit>
#include <QToolButton>

#include <stdexcept>

namespace qb {

std::unique_ptr<ControlBinder> makeBinder(LookupEntryClass* entry)
{
    return std::make_unique<LookupEntryBinder>(entry);
}

LookupEntryBinder::LookupEntryBinder(LookupEntryClass* entry) : m_entry(entry) {}

QWidget* LookupEntryBinder::control() const
{
    return m_entry->entry();
}

void LookupEntryBinder::setUp(const QString& objectName, const std::vector<FieldInfo>& fields)
{
    // The field's type decides its slot, so {id, code} gives m_id 0 and m_code 1. A second field
    // of the same kind throws.
    for (size_t i = 0; i < fields.size(); ++i) {
        int& slot = fields[i].isText() ? m_code : m_id;
        if (slot >= 0)
            throw std::logic_error("a lookup entry binds one code field and one id field");
        slot = static_cast<int>(i);
    }
    QLineEdit* e = m_entry->entry();
    if (e->objectName().isEmpty())
        e->setObjectName(objectName);
    if (m_entry->objectName().isEmpty())
        m_entry->setObjectName(e->objectName() + QStringLiteral("_CONTROL"));
    if (m_entry->button()->objectName().isEmpty())
        m_entry->button()->setObjectName(e->objectName() + QStringLiteral("_BTN"));

    const std::shared_ptr<Values> v = m_values;
    m_entry->setScreenField([v] { return v->shown; }, [v](const QString& s) { v->shown = s; });
    if (m_id >= 0)
        m_entry->setIdPair([v] { return v->id; }, [v](std::int32_t id) { v->id = id; });
    if (m_code >= 0)
        m_entry->addField(LookupEntryClass::Field::Code, [v](const QString& c) { v->code = c; });
}

void LookupEntryBinder::load(std::span<const FieldValue> values, Request request)
{
    if (m_code >= 0)
        m_values->code = fieldText(values[m_code]);
    if (m_id >= 0)
        m_values->id = static_cast<std::int32_t>(std::get<std::int64_t>(values[m_id]));
    // A code entry shows its code; a description entry finds its description by the id.
    m_values->shown = m_values->code;
    // Must come last: opening reads the id and shown text back through the callbacks, and may
    // replace an unknown id with the one its code names.
    m_entry->open(request);
}

bool LookupEntryBinder::store(std::span<FieldValue> values) const
{
    // Blanks typed after a complete value stay on screen only and do not reach the field.
    if (m_code >= 0)
        values[m_code] = m_values->code;
    if (m_id >= 0)
        values[m_id] = std::int64_t{m_values->id};
    return true;
}

} // namespace qb
