#pragma once

#include "platform/ui/binding/ControlBinder.h"

#include <memory>

namespace qb {

class CodeDropList;

// A code drop list bound to a number field (the payer's language) or a one-digit text field (the
// code lists, the transmitter's language).
class CodeDropListBinder : public ControlBinder {
public:
    explicit CodeDropListBinder(CodeDropList* list) : m_list(list) {}

    QWidget* control() const override;
    void setUp(const QString& objectName, const std::vector<FieldInfo>& fields) override;
    void load(std::span<const FieldValue> values, Request request) override;
    bool store(std::span<FieldValue> values) const override;

private:
    CodeDropList* m_list;
    FieldInfo m_field{};
};

std::unique_ptr<ControlBinder> makeBinder(CodeDropList* list);

} // namespace qb
