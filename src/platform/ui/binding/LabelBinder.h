#pragma once

#include "platform/picture/Picture.h"
#include "platform/ui/binding/ControlBinder.h"

#include <memory>
#include <optional>

class QLabel;

namespace qb {

// A label that shows its field and holds no value of its own: the form never writes the field
// (counters that other windows keep).
class LabelBinder : public ControlBinder {
public:
    explicit LabelBinder(QLabel* label) : m_label(label) {}

    QWidget* control() const override;
    void setUp(const QString& objectName, const std::vector<FieldInfo>& fields) override;
    void load(std::span<const FieldValue> values, Request request) override;
    bool store(std::span<FieldValue> values) const override;
    bool setPicture(const Picture& picture) override;

private:
    QLabel* m_label;
    FieldInfo m_field{};
    std::optional<Picture> m_picture;
};

std::unique_ptr<ControlBinder> makeBinder(QLabel* label);

} // namespace qb
