#pragma once

#include "core/data/TagFile.h"
#include "platform/store/FileManager.h"

#include <QString>

#include <vector>

namespace qb {

// The tags of one operator: for each job (the set), the payers or recipients chosen for it. The
// operator is fixed when the store is made, so a tagging run keeps the operator it opened with
// whatever another window does to the current operator meanwhile. The tag file must be open.
class TagStore {
public:
    TagStore(FileManager<TagFile>& tags, std::int32_t user);

    std::int32_t user() const { return m_user; }

    // Tags a record; true when a row was added, false when it was tagged already (its value is
    // renewed) or the set or id is 0.
    bool tagRecord(int set, std::int32_t id, const QString& value);
    void untagRecord(int set, std::int32_t id);
    void toggleTag(int set, std::int32_t id, const QString& value);
    bool isTagged(int set, std::int32_t id);
    // Removes every tag of this operator in the set, and only those, in one statement.
    bool clearTags(int set);
    // The set's tag rows in id order.
    std::vector<TagFile> rows(int set);

    // The stored value: a numeric text right-aligned in 10 characters, any other cut to 10.
    static QString valueText(const QString& value);

private:
    bool find(int set, std::int32_t id);

    FileManager<TagFile>& m_tags;
    std::int32_t m_user;
};

} // namespace qb
