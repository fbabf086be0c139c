#pragma once

#include "platform/ui/binding/ChoiceBinder.h"

#include <memory>

class QComboBox;

namespace qb {

// A drop list whose items stand for the values, in order.
class ComboBinder : public ChoiceBinder {
public:
    ComboBinder(QComboBox* list, QStringList values);

    QWidget* control() const override;

protected:
    void name(const QString& objectName) override;
    int chosen() const override;
    void choose(int position) override;

private:
    QComboBox* m_list;
};

std::unique_ptr<ControlBinder> makeBinder(QComboBox* list, QStringList values);

} // namespace qb
