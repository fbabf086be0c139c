#pragma once

#include "platform/ui/binding/ChoiceBinder.h"

#include <memory>
#include <vector>

class QGroupBox;
class QRadioButton;

namespace qb {

// An option: a group box whose radio buttons, in the order they were made, stand for the values.
// The buttons are named after the field and their value ("PYR_YEAR_2009").
class OptionBinder : public ChoiceBinder {
public:
    // Throws std::logic_error when the box has not one button per value.
    OptionBinder(QGroupBox* option, QStringList values);

    QWidget* control() const override;

protected:
    void name(const QString& objectName) override;
    int chosen() const override;
    void choose(int position) override;

private:
    QGroupBox* m_option;
    std::vector<QRadioButton*> m_buttons;
};

std::unique_ptr<ControlBinder> makeBinder(QGroupBox* option, QStringList values);

} // namespace qb
