#pragma once

#include "filing/federal/RctDataT5.h"
#include "filing/federal/RctSlipsT5.h"
#include "filing/federal/RctSumsT5.h"
#include "filing/xml/XmlLineWriter.h"

namespace qb {

// The elements of the T619/T5 file, from the records of "T5RCTTAX.001". The same functions
// write the file and check a record before it goes into the intermediate file. Each returns
// false with the writer's error at the first element it cannot write.
class T5Xml {
public:
    // The declaration, the root's start and the T619 header.
    static bool header(XmlLineWriter& w, const RctDataT5& r, QStringView submissionRef);
    // One T5Slip; with `openReturn`, the Return and T5 that hold the payer's slips first.
    static bool slip(XmlLineWriter& w, const RctSlipsT5& s, bool openReturn);
    // The payer's T5Summary, closing its T5 and Return.
    static bool summary(XmlLineWriter& w, const RctSumsT5& s);
    static bool end(XmlLineWriter& w);
};

} // namespace qb
