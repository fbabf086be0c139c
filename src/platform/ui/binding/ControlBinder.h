#pragma once

#include "platform/Text.h"
#include "platform/store/Layout.h"
#include "platform/ui/Request.h"

#include <QString>

#include <span>
#include <vector>

class QWidget;

namespace qb {

class Picture;

// The control side of one binding of a form: shows the values of its fields (usually one) and
// reads them back. It knows fields only by their description, never the record type.
class ControlBinder {
public:
    virtual ~ControlBinder() = default;

    // The control that a failed rule colours and gives the focus to.
    virtual QWidget* control() const = 0;
    // Once, when bound: names the control (unless the form named it already) and sizes it to its
    // fields, given in the order bound.
    virtual void setUp(const QString& objectName, const std::vector<FieldInfo>& fields) = 0;
    // Shows the values, one per field, for the form's request.
    virtual void load(std::span<const FieldValue> values, Request request) = 0;
    // Writes what the control holds into `values`; false, leaving them as they were, when that is
    // no value of the field (too long for it, or not fitting its picture).
    virtual bool store(std::span<FieldValue> values) const = 0;
    // Shows and reads a number field through a display picture; false when the control cannot.
    virtual bool setPicture(const Picture&) { return false; }
    // What the control can hold, as the range message names it ("0.00 .. 999999999.99"); empty
    // when it names no range.
    virtual QString range() const { return {}; }
};

// A number in units of 10^-scale as the user reads it: 1250 cents as "12.50".
inline QString decimalText(std::int64_t units, int scale)
{
    if (scale <= 0)
        return QString::number(units);
    std::uint64_t p = 1;
    for (int i = 0; i < scale; ++i)
        p *= 10;
    const bool negative = units < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / p) + u'.' +
           QString::number(magnitude % p).rightJustified(scale, u'0');
}

// A value as text: stored text right-trimmed, a number in digits.
inline QString fieldText(const FieldValue& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return rightTrimmed(*s);
    return QString::number(std::get<std::int64_t>(v));
}

// The value of `field` that `text` names ("1" is 1 in a number field).
inline FieldValue fieldValue(const FieldInfo& field, const QString& text)
{
    if (field.isText())
        return rightTrimmed(text);
    return text.trimmed().toLongLong();
}

} // namespace qb
