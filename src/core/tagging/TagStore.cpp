/*
 * Keeps one operator's tags as rows keyed by operator, set and record id, so a tag exists when its
 * row does. The methods for a single tag work through the file's record buffer, and find() leaves
 * the matching row there for an update or delete to act on.
 */
#include "core/tagging/TagStore.h"

namespace qb {

TagStore::TagStore(FileManager<TagFile>& tags, std::int32_t user) : m_tags(tags), m_user(user) {}

// " 42 " becomes eight spaces and 42, so numbers of up to ten digits line up; "Northern Mills" is
// cut to "Northern M".
QString TagStore::valueText(const QString& value)
{
    const QString trimmed = value.trimmed();
    bool numeric = false;
    trimmed.toLongLong(&numeric);
    if (!trimmed.isEmpty() && numeric)
        return trimmed.rightJustified(10, u' ', true);
    return value.left(10);
}

bool TagStore::find(int set, std::int32_t id)
{
    m_tags.clearRecord();
    m_tags.rec().USR = m_user;
    m_tags.rec().TBL = static_cast<std::int16_t>(set);
    m_tags.rec().PTR = id;
    return m_tags.tryFetch(TagFile::PtrKey);
}

bool TagStore::tagRecord(int set, std::int32_t id, const QString& value)
{
    if (set == 0 || id == 0)
        return false;
    if (find(set, id)) {
        m_tags.rec().VAL = valueText(value);
        m_tags.update();
        return false;
    }
    m_tags.primeRecord();
    m_tags.rec().USR = m_user;
    m_tags.rec().TBL = static_cast<std::int16_t>(set);
    m_tags.rec().PTR = id;
    m_tags.rec().VAL = valueText(value);
    return m_tags.insert();
}

void TagStore::untagRecord(int set, std::int32_t id)
{
    if (set == 0 || id == 0)
        return;
    if (find(set, id))
        m_tags.deleteRecord();
    m_tags.clearRecord();
}

void TagStore::toggleTag(int set, std::int32_t id, const QString& value)
{
    if (set == 0 || id == 0)
        return;
    if (find(set, id)) {
        m_tags.deleteRecord();
        m_tags.clearRecord();
        return;
    }
    tagRecord(set, id, value);
}

// On a hit the row stays in the record buffer, which stampPayerTags() relies on to change and
// update it.
bool TagStore::isTagged(int set, std::int32_t id)
{
    if (set == 0 || id == 0)
        return false;
    const bool found = find(set, id);
    if (!found)
        m_tags.clearRecord();
    return found;
}

bool TagStore::clearTags(int set)
{
    if (set == 0)
        return true;
    return m_tags.dictionary().removeRange(m_tags.label(), TagFile::PtrKey,
                                           {std::int64_t{m_user}, std::int64_t{set}}) >= 0;
}

std::vector<TagFile> TagStore::rows(int set)
{
    std::vector<TagFile> out;
    m_tags.clearRecord();
    m_tags.rec().USR = m_user;
    m_tags.rec().TBL = static_cast<std::int16_t>(set);
    // Only the first two key parts, operator and set, are held fixed; the id runs free.
    m_tags.set(TagFile::PtrKey, 2);
    while (m_tags.next())
        out.push_back(m_tags.rec());
    return out;
}

} // namespace qb
