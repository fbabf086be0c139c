/*
 * Builds the XML file's name and path, and cuts the submission reference back out of a name.
 */
#include "filing/federal/FederalFileName.h"

namespace qb {

QString FederalFileName::shortName(const QString& taxYear, std::int32_t random,
                                   std::uint16_t submission)
{
    return QStringLiteral("T5-%1-%2-%3.xml")
        .arg(taxYear)
        .arg(random)
        .arg(submission, 3, 10, QLatin1Char('0'));
}

FilingFile FederalFileName::file(const QString& dataPath, const QString& taxYear,
                                 std::int32_t random, std::uint16_t submission)
{
    const QString name = shortName(taxYear, random, submission);
    return {name, dataPath + name};
}

QString FederalFileName::submissionReference(const QString& shortName)
{
    // Relies on a four-character year and an eight-digit number: T5-2009-48213377-001.xml gives
    // 48213377.
    return shortName.mid(8, 8);
}

} // namespace qb
