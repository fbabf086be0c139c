/*
 * Collects the rules of one bound field through chained calls and tests a value against them.
 * passes() tries the required, range and list rules in that order and stops at the first failure,
 * so it reports at most one message. A picture is not tested there: it goes to the control's
 * binder at once.
 */
#include "platform/ui/binding/FieldRules.h"

#include "platform/MessageSink.h"
#include "platform/picture/Picture.h"
#include "platform/ui/binding/ControlBinder.h"

#include <stdexcept>

namespace qb {

namespace {

constexpr int kValueError = 17; // "must be in the list"
constexpr int kRangeError = 18; // "must be in range"

} // namespace

FieldRules& FieldRules::required()
{
    m_required = true;
    return *this;
}

FieldRules& FieldRules::range(std::int64_t low, std::int64_t high)
{
    m_range = std::make_pair(low, high);
    return *this;
}

FieldRules& FieldRules::oneOf(QStringList values)
{
    m_oneOf = std::move(values);
    return *this;
}

FieldRules& FieldRules::picture(QStringView spec)
{
    const auto p = Picture::parse(spec);
    if (!p)
        throw std::invalid_argument("not a picture: " + spec.toString().toStdString());
    if (!m_binder.setPicture(*p))
        throw std::invalid_argument("this control shows no number through a picture");
    return *this;
}

bool FieldRules::passes(const FieldValue& value, const FieldInfo& field, const QString& label,
                        MessageSink& sink) const
{
    const auto* number = std::get_if<std::int64_t>(&value);
    // This failure reports nothing to the sink.
    if (m_required && (number ? *number == 0 : isBlank(std::get<QString>(value))))
        return false;
    // Both limits are allowed values, and a text value skips this rule.
    if (m_range && number && (*number < m_range->first || *number > m_range->second)) {
        MessageArgs a;
        a.field = label;
        // With scale 2, limits 0 and 9999 read "0.00 .. 99.99".
        a.message = decimalText(m_range->first, field.scale) + QStringLiteral(" .. ") +
                    decimalText(m_range->second, field.scale);
        sink.report(kRangeError, a);
        return false;
    }
    // Numbers are compared as unscaled digits: 1250 matches "1250", not "12.50".
    if (!m_oneOf.isEmpty() && !m_oneOf.contains(fieldText(value))) {
        MessageArgs a;
        a.field = label;
        a.message = u'\'' + m_oneOf.join(QStringLiteral("','")) + u'\'';
        sink.report(kValueError, a);
        return false;
    }
    return true;
}

} // namespace qb
