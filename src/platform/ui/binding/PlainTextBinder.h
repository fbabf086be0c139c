#pragma once

#include "platform/ui/binding/ControlBinder.h"

#include <memory>

class QPlainTextEdit;

namespace qb {

// A text box bound to a long text field (a memo): right-trimmed, and refused when longer than
// the field, since the box cannot stop the typing at the field's width.
class PlainTextBinder : public ControlBinder {
public:
    explicit PlainTextBinder(QPlainTextEdit* edit) : m_edit(edit) {}

    QWidget* control() const override;
    void setUp(const QString& objectName, const std::vector<FieldInfo>& fields) override;
    void load(std::span<const FieldValue> values, Request request) override;
    bool store(std::span<FieldValue> values) const override;

private:
    QPlainTextEdit* m_edit;
    int m_width = 0;
};

std::unique_ptr<ControlBinder> makeBinder(QPlainTextEdit* edit);

} // namespace qb
