#pragma once

#include "platform/ui/binding/ControlBinder.h"

#include <QStringList>

namespace qb {

// A control that shows one of a list of values by position (the items of a combo box, the
// buttons of an option). A value the list does not have shows as no choice and is kept.
class ChoiceBinder : public ControlBinder {
public:
    explicit ChoiceBinder(QStringList values) : m_values(std::move(values)) {}

    void setUp(const QString& objectName, const std::vector<FieldInfo>& fields) override;
    void load(std::span<const FieldValue> values, Request request) override;
    bool store(std::span<FieldValue> values) const override;

protected:
    const QStringList& values() const { return m_values; }
    // Names the control; the field is known by then.
    virtual void name(const QString& objectName) = 0;
    // The position chosen, -1 for none.
    virtual int chosen() const = 0;
    virtual void choose(int position) = 0;

private:
    QStringList m_values;
    FieldInfo m_field{};
};

} // namespace qb
