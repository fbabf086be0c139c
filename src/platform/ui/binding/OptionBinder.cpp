/*
 * Makes a group box of radio buttons work as one choice, where position i in the value list means
 * the button at index i. The constructor collects the buttons and insists on equal counts, which
 * the indexing in the other methods rests on. choose and chosen then translate between a position
 * and the checked states.
 */
#include "platform/ui/binding/OptionBinder.h"

#include <QGroupBox>
#include <QRadioButton>

#include <stdexcept>

namespace qb {

std::unique_ptr<ControlBinder> makeBinder(QGroupBox* option, QStringList values)
{
    return std::make_unique<OptionBinder>(option, std::move(values));
}

OptionBinder::OptionBinder(QGroupBox* option, QStringList values)
    : ChoiceBinder(std::move(values)), m_option(option)
{
    // The search is recursive, so radio buttons inside nested widgets count as well.
    const auto buttons = option->findChildren<QRadioButton*>();
    m_buttons.assign(buttons.begin(), buttons.end());
    if (m_buttons.size() != static_cast<size_t>(this->values().size()))
        throw std::logic_error("an option needs one radio button per value");
    // A failed rule focuses the option: its first button takes the focus.
    if (!m_buttons.empty())
        option->setFocusProxy(m_buttons.front());
}

QWidget* OptionBinder::control() const
{
    return m_option;
}

void OptionBinder::name(const QString& objectName)
{
    if (m_option->objectName().isEmpty())
        m_option->setObjectName(objectName);
    // The box is named first because the button names are built from its name.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->objectName().isEmpty())
            m_buttons[i]->setObjectName(m_option->objectName() + u'_' +
                                        values()[static_cast<qsizetype>(i)]);
}

int OptionBinder::chosen() const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

void OptionBinder::choose(int position)
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        QRadioButton* b = m_buttons[i];
        // Exclusive buttons cannot all be cleared while they are exclusive.
        const bool exclusive = b->autoExclusive();
        b->setAutoExclusive(false);
        // A position that matches no index, such as the -1 from chosen, clears all the buttons.
        b->setChecked(static_cast<int>(i) == position);
        b->setAutoExclusive(exclusive);
    }
}

} // namespace qb
