#pragma once

#include "filing/FilingFile.h"

#include <QString>

#include <cstdint>

namespace qb {

// The federal XML file's name: "T5-", the tax year, "-", the random number, "-", the submission
// number in three digits, ".xml" (T5-2009-48213377-001.xml). A drawn number has eight digits,
// which the XML writer sends as the submission reference.
class FederalFileName {
public:
    static constexpr std::int32_t NotDrawn = 12345678;
    static constexpr std::int32_t Lowest = 10000000;
    static constexpr std::int32_t Highest = 99999999;

    static QString shortName(const QString& taxYear, std::int32_t random, std::uint16_t submission);
    // The file in the data directory (which ends with a separator).
    static FilingFile file(const QString& dataPath, const QString& taxYear, std::int32_t random,
                           std::uint16_t submission);
    // Characters 9 to 16 of the short name.
    static QString submissionReference(const QString& shortName);
};

} // namespace qb
