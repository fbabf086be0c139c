#pragma once

#include <QString>

namespace qb {

// The XML file a filing job writes, chosen in its file-name dialog: a value of the job, handed
// to its writer (and later its reports), never a process-wide one.
struct FilingFile {
    QString shortName; // "T5-2009-48213377-001.xml"
    QString path;      // the data directory followed by the short name
};

} // namespace qb
