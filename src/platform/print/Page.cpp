/*
 * Searches a page's items for its texts.
 */
#include "platform/print/Page.h"

namespace qb::print {

// The pointers lead into m_items, so a later add() may leave them dangling.
std::vector<const TextItem*> Page::texts() const
{
    std::vector<const TextItem*> out;
    for (const auto& item : m_items)
        if (const auto* t = std::get_if<TextItem>(&item))
            out.push_back(t);
    return out;
}

bool Page::contains(const QString& word) const
{
    for (const auto* t : texts())
        if (t->text.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace qb::print
