#pragma once

#include "core/lookup/LookupEntryClass.h"
#include "platform/ui/binding/ControlBinder.h"

#include <memory>

namespace qb {

// A lookup entry bound to its form fields: the code field (filled from the chosen entry's
// abbreviation) and the PDL_ field (its id), in either order; a country entry of the transmitter
// has the id alone. The entry's screen field is the binder's own (the window-local value that
// the entry shows). The entry must be initialised before the form loads.
class LookupEntryBinder : public ControlBinder {
public:
    explicit LookupEntryBinder(LookupEntryClass* entry);

    QWidget* control() const override;
    void setUp(const QString& objectName, const std::vector<FieldInfo>& fields) override;
    void load(std::span<const FieldValue> values, Request request) override;
    bool store(std::span<FieldValue> values) const override;

private:
    // Shared with the entry's callbacks, which may outlive the binder.
    struct Values {
        QString shown;
        QString code;
        std::int32_t id = 0;
    };

    LookupEntryClass* m_entry;
    std::shared_ptr<Values> m_values = std::make_shared<Values>();
    int m_code = -1; // positions among the bound fields
    int m_id = -1;
};

std::unique_ptr<ControlBinder> makeBinder(LookupEntryClass* entry);

} // namespace qb
