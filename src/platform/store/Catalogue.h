#pragma once

#include "platform/flat/FlatCodec.h"
#include "platform/store/Layout.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qb {

enum class Rule { None, Cascade };

// The name variables of a dictionary ("FileParent", "ProgramPath", ...): a file's path is taken
// from them when it is opened.
using NameVariables = std::map<QString, QString>;

// How a file is kept: indexed on SQLite, or a flat file of platform/flat in record order.
enum class FileKind {
    Indexed,
    Dos,   // fixed-length records one after another
    Ascii, // one record a line, in fixed columns
    Basic, // comma-separated values, one record a line
};

// One file of a dictionary: a (path, table, layout) triple with its open rules.
struct FileSpec {
    QString label; // "Payer": also the file's name in messages
    const TableInfo* table = nullptr;
    std::function<QString(const NameVariables&)> path; // read when the file is opened
    bool create = true;                                // created empty when missing
    bool readOnly = false;             // a supplied file: attached read-only, never created
    FileKind kind = FileKind::Indexed; // flat files are opened by FlatFiles
    FlatEncoding encoding = FlatEncoding::Windows1252; // of a flat file
};

// A relation between two files; `from` owns the rules.
struct RelationSpec {
    QString from;
    QString to;
    std::vector<std::pair<std::string, std::string>> links; // (field of from, field of to)
    Rule onUpdate = Rule::None;
    Rule onDelete = Rule::None;
};

class Catalogue {
public:
    void addFile(FileSpec spec);
    void addRelation(RelationSpec relation);

    const FileSpec* file(const QString& label) const;
    // The files related to `label` in either direction, in declaration order.
    std::vector<QString> related(const QString& label) const;
    // The relations whose rules `label` owns.
    std::vector<const RelationSpec*> owned(const QString& label) const;

private:
    std::vector<FileSpec> m_files;
    std::vector<RelationSpec> m_relations;
};

} // namespace qb
