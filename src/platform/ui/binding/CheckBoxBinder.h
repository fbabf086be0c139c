#pragma once

#include "platform/ui/binding/ControlBinder.h"

#include <memory>

class QCheckBox;

namespace qb {

// A check box bound to a byte (1 checked, 0 not) or to a one-character text ("1", "0").
class CheckBoxBinder : public ControlBinder {
public:
    explicit CheckBoxBinder(QCheckBox* box) : m_box(box) {}

    QWidget* control() const override;
    void setUp(const QString& objectName, const std::vector<FieldInfo>& fields) override;
    void load(std::span<const FieldValue> values, Request request) override;
    bool store(std::span<FieldValue> values) const override;

private:
    QCheckBox* m_box;
    FieldInfo m_field{};
};

std::unique_ptr<ControlBinder> makeBinder(QCheckBox* box);

} // namespace qb
