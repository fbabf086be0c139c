#include "core/lookup/CodeDropList.h"

namespace qb {

namespace {

// A list's text once held at most 255 characters: no topic of a list has this many entries.
constexpr int kMaxEntries = 256;

} // namespace

CodeDropList::CodeDropList(int firstValue, QWidget* parent)
    : QComboBox(parent), m_firstValue(firstValue)
{
}

bool CodeDropList::fill(FileManager<Lookup>& lookup, int topic)
{
    KeyRead r;
    r.key = Lookup::Key_Code;
    r.fixed = {std::int64_t{topic}};
    r.limit = kMaxEntries;
    const auto entries = lookup.page(r);
    clear();
    for (const Lookup& e : entries)
        addItem(e.DESC);
    // A value shown before the list was filled shows now.
    showValue();
    return !entries.empty();
}

void CodeDropList::setStored(std::optional<std::int64_t> value)
{
    if (m_fixed)
        value = m_fixed;
    else if (value && shownAs)
        value = shownAs(*value);
    m_value = value;
    showValue();
}

void CodeDropList::showValue()
{
    const std::int64_t position = m_value ? *m_value - m_firstValue : -1;
    setCurrentIndex(position >= 0 && position < count() ? static_cast<int>(position) : -1);
}

std::optional<std::int64_t> CodeDropList::stored() const
{
    if (m_fixed)
        return m_fixed;
    if (currentIndex() < 0)
        return std::nullopt;
    return currentIndex() + m_firstValue;
}

void CodeDropList::setFixed(std::int64_t value)
{
    m_fixed = value;
    setStored(value);
    setEnabled(false);
}

} // namespace qb
