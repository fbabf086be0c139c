#pragma once

#include "platform/flat/FlatReader.h"
#include "platform/flat/FlatWriter.h"
#include "platform/store/Dictionary.h"

#include <memory>

namespace qb {

// The flat files of a dictionary's catalogue, found by their name variables when they are
// opened. A file that cannot be opened is reported through the dictionary as its indexed files
// are: message 26 naming the file (12 for one that cannot be made).
class FlatFiles {
public:
    explicit FlatFiles(Dictionary& d) : m_d(d) {}

    // A reader of `label` at its first record; nullptr (reported) when the file is missing or
    // cannot be read. A missing file that the catalogue creates is created empty.
    std::unique_ptr<FlatReader> reader(const QString& label);
    // A writer of `label`, open on its temporary file; nullptr (reported) when it cannot be made.
    std::unique_ptr<FlatWriter> writer(const QString& label);

    // The path that the name variables give `label` now; empty (reported) when it has none.
    QString path(const QString& label);

private:
    const FileSpec* specOf(const QString& label);

    Dictionary& m_d;
};

} // namespace qb
