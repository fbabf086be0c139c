#pragma once

#include "filing/FilingFile.h"

#include <QString>

#include <cstdint>

namespace qb {

// The Quebec XML file's name: the last two characters of the tax year, the NP transmitter number
// in six digits, the submission number in three, ".xml" (09000123002.xml).
class QuebecFileName {
public:
    static QString shortName(const QString& taxYear, std::int32_t npNumber,
                             std::uint16_t submission);
    static FilingFile file(const QString& dataPath, const QString& taxYear, std::int32_t npNumber,
                           std::uint16_t submission);
};

} // namespace qb
