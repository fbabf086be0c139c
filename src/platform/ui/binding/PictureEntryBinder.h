#pragma once

#include "platform/ui/binding/ControlBinder.h"

#include <memory>

namespace qb {

class PictureEntry;

// A picture entry (an amount, a SIN, a business number) bound to a number field: it shows the
// value through the entry's picture, which the form may change while it is open, and reads it
// back. Text the picture cannot read, or a value the field cannot hold, is no value.
class PictureEntryBinder : public ControlBinder {
public:
    explicit PictureEntryBinder(PictureEntry* entry) : m_entry(entry) {}

    QWidget* control() const override;
    // Throws std::logic_error for a text field or a picture whose places are not the field's.
    void setUp(const QString& objectName, const std::vector<FieldInfo>& fields) override;
    void load(std::span<const FieldValue> values, Request request) override;
    bool store(std::span<FieldValue> values) const override;
    bool setPicture(const Picture& picture) override;
    // The values that both the picture shows and the field holds.
    QString range() const override;

private:
    void checkPlaces(const Picture& picture) const;

    PictureEntry* m_entry;
    FieldInfo m_field{};
};

std::unique_ptr<ControlBinder> makeBinder(PictureEntry* entry);

} // namespace qb
