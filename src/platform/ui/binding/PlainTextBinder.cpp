/*
 * Binds a multi-line text box to one text field: setUp checks the field and keeps its width, load
 * shows the text, and store returns it trimmed or refuses it.
 */
#include "platform/ui/binding/PlainTextBinder.h"

#include <QPlainTextEdit>

#include <stdexcept>

namespace qb {

std::unique_ptr<ControlBinder> makeBinder(QPlainTextEdit* edit)
{
    return std::make_unique<PlainTextBinder>(edit);
}

QWidget* PlainTextBinder::control() const
{
    return m_edit;
}

void PlainTextBinder::setUp(const QString& objectName, const std::vector<FieldInfo>& fields)
{
    if (!fields.at(0).isText())
        throw std::logic_error("a text box shows a text field");
    if (m_edit->objectName().isEmpty())
        m_edit->setObjectName(objectName);
    // The at(0) above has already thrown if the list is empty.
    m_width = fields[0].width;
}

void PlainTextBinder::load(std::span<const FieldValue> values, Request)
{
    m_edit->setPlainText(fieldText(values[0]));
}

bool PlainTextBinder::store(std::span<FieldValue> values) const
{
    const QString text = rightTrimmed(m_edit->toPlainText());
    // Line breaks count towards the width; on refusal the value is left untouched.
    if (text.size() > m_width)
        return false;
    values[0] = text;
    return true;
}

} // namespace qb
