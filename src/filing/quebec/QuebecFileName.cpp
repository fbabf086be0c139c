/*
 * Builds the Quebec XML file's name and joins it to the data path.
 */
#include "filing/quebec/QuebecFileName.h"

namespace qb {

QString QuebecFileName::shortName(const QString& taxYear, std::int32_t npNumber,
                                  std::uint16_t submission)
{
    // Tax year 2010, NP number 4567 and submission 12 give 10, 004567 and 012, so 10004567012.xml.
    return QStringLiteral("%1%2%3.xml")
        .arg(taxYear.right(2))
        .arg(npNumber, 6, 10, QLatin1Char('0'))
        .arg(submission, 3, 10, QLatin1Char('0'));
}

FilingFile QuebecFileName::file(const QString& dataPath, const QString& taxYear,
                                std::int32_t npNumber, std::uint16_t submission)
{
    const QString name = shortName(taxYear, npNumber, submission);
    return {name, dataPath + name};
}

} // namespace qb
