#pragma once

#include "platform/store/Layout.h"

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <utility>

namespace qb {

class ControlBinder;
class MessageSink;

// The rules of one bound field, declared once where the form binds it:
//   bind(name, "USERNAME").required();  bind(extension, "TECHEXTENSION").range(0, 9999);
// A picture is one more rule: the control shows and reads the field through it, and a text that
// does not fit it fails.
class FieldRules {
public:
    explicit FieldRules(ControlBinder& binder) : m_binder(binder) {}

    // Not blank (text) or not zero (number).
    FieldRules& required();
    // Within low..high, in the field's units (cents for amounts); message 18 otherwise.
    FieldRules& range(std::int64_t low, std::int64_t high);
    // One of the values, compared exactly; message 17 otherwise.
    FieldRules& oneOf(QStringList values);
    // "P(###) ###-####PB", "n14.2": throws std::invalid_argument for a string that is no picture
    // or a control that shows no number.
    FieldRules& picture(QStringView spec);

    // True when `value` of `field` passes; a range or list failure is reported to `sink` under
    // `label` ("TRA:TECHSEX").
    bool passes(const FieldValue& value, const FieldInfo& field, const QString& label,
                MessageSink& sink) const;

private:
    ControlBinder& m_binder;
    bool m_required = false;
    std::optional<std::pair<std::int64_t, std::int64_t>> m_range;
    QStringList m_oneOf;
};

} // namespace qb
