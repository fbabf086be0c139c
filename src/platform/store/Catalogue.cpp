/*
 * Keeps the declared files and the relations between them, and answers lookups by scanning the
 * lists in declaration order. Files must be declared before the relations that name them; a wrong
 * declaration throws std::logic_error.
 */
#include "platform/store/Catalogue.h"

#include <algorithm>
#include <stdexcept>

namespace qb {

void Catalogue::addFile(FileSpec spec)
{
    if (file(spec.label))
        throw std::logic_error("file declared twice");
    m_files.push_back(std::move(spec));
}

void Catalogue::addRelation(RelationSpec relation)
{
    if (!file(relation.from) || !file(relation.to))
        throw std::logic_error("relation between undeclared files");
    if (file(relation.from)->kind != FileKind::Indexed ||
        file(relation.to)->kind != FileKind::Indexed)
        throw std::logic_error("relation with a flat file");
    m_relations.push_back(std::move(relation));
}

// The pointer refers into m_files, so a later addFile may invalidate it; null means the label is
// not declared.
const FileSpec* Catalogue::file(const QString& label) const
{
    const auto it = std::find_if(m_files.begin(), m_files.end(),
                                 [&](const FileSpec& f) { return f.label == label; });
    return it == m_files.end() ? nullptr : &*it;
}

std::vector<QString> Catalogue::related(const QString& label) const
{
    std::vector<QString> out;
    const auto add = [&out](const QString& l) {
        if (std::find(out.begin(), out.end(), l) == out.end())
            out.push_back(l);
    };
    for (const auto& r : m_relations) {
        // With A-B and C-A declared, A gives B, C. A relation of a file with itself gives the
        // label itself.
        if (r.from == label)
            add(r.to);
        else if (r.to == label)
            add(r.from);
    }
    return out;
}

// These point into m_relations, so a later addRelation may invalidate them.
std::vector<const RelationSpec*> Catalogue::owned(const QString& label) const
{
    std::vector<const RelationSpec*> out;
    for (const auto& r : m_relations)
        if (r.from == label)
            out.push_back(&r);
    return out;
}

} // namespace qb
