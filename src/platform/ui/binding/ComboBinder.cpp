/*
 * Supplies the combo box side of a choice: the item index serves directly as the position in the
 * value list, so the items must stand in the order of the values.
 */
#include "platform/ui/binding/ComboBinder.h"

#include <QComboBox>

namespace qb {

std::unique_ptr<ControlBinder> makeBinder(QComboBox* list, QStringList values)
{
    return std::make_unique<ComboBinder>(list, std::move(values));
}

ComboBinder::ComboBinder(QComboBox* list, QStringList values)
    : ChoiceBinder(std::move(values)), m_list(list)
{
}

QWidget* ComboBinder::control() const
{
    return m_list;
}

void ComboBinder::name(const QString& objectName)
{
    if (m_list->objectName().isEmpty())
        m_list->setObjectName(objectName);
}

int ComboBinder::chosen() const
{
    return m_list->currentIndex();
}

void ComboBinder::choose(int position)
{
    // Position -1 clears the selection, and chosen() then reports -1 as well.
    m_list->setCurrentIndex(position);
}

} // namespace qb
