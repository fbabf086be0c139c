#pragma once

class QWidget;

namespace qb {

// What an update form asks of its bound fields, whatever their record type.
class FormBindingBase {
public:
    virtual ~FormBindingBase() = default;

    // Runs the field rules in binding order and stops at the first failure: its control, or
    // nullptr when every field passes.
    virtual QWidget* firstFailure() = 0;
    // True when a control holds something else than it showed after the last load.
    virtual bool dirty() const = 0;
};

} // namespace qb
