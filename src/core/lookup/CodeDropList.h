#pragma once

#include "core/data/Lookup.h"
#include "core/lookup/CodeDropListBinder.h"
#include "platform/store/FileManager.h"

#include <QComboBox>

#include <cstdint>
#include <functional>
#include <optional>

namespace qb {

// A drop list of one lookup topic's descriptions in code order, read from the lookup file of the
// form's dictionary (the interface language's). It stores the chosen position as a number: the
// first entry stores `firstValue` (1 for the code lists, 0 for the language lists, which store
// position - 1).
class CodeDropList : public QComboBox {
    Q_OBJECT
public:
    explicit CodeDropList(int firstValue = 1, QWidget* parent = nullptr);

    // Lists the topic's descriptions; false when the topic has none.
    bool fill(FileManager<Lookup>& lookup, int topic);

    // Maps a stored value before it is shown (the Quebec filing methods "5" and "6" show as 3
    // and 4); what the list then stores is the value shown.
    std::function<std::int64_t(std::int64_t)> shownAs;

    // Shows a stored value; none, or one without an entry, leaves the list without a choice.
    void setStored(std::optional<std::int64_t> value);
    // The value of the chosen entry; nullopt when none is chosen.
    std::optional<std::int64_t> stored() const;

    // Shows `value` for good and disables the list: it stores that value whatever was stored.
    void setFixed(std::int64_t value);

private:
    void showValue();

    int m_firstValue;
    std::optional<std::int64_t> m_value; // as shown
    std::optional<std::int64_t> m_fixed;
};

} // namespace qb
