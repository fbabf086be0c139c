/*
 * Supplies the reader for comma-separated files and tells an empty line from a record whose values
 * are all empty.
 */
#include "records/imports/CsvImport.h"

#include "platform/flat/CsvReader.h"

namespace qb {

std::unique_ptr<FlatReader> CsvImport::reader() const
{
    return std::make_unique<CsvReader>(FlatEncoding::Windows1252);
}

bool CsvImport::isBlank(FlatReader& in) const
{
    // The cast relies on `in` being the reader made by reader().
    const QStringList& values = static_cast<CsvReader&>(in).values();
    return values.size() <= 1 && values.value(0).trimmed().isEmpty();
}

bool CsvImport::holdsNoValue(FlatReader& in) const
{
    const QStringList& values = static_cast<CsvReader&>(in).values();
    // One value or none is left to isBlank(); a line of two commas, three empty values, counts
    // here.
    if (values.size() <= 1)
        return false;
    for (const QString& v : values)
        if (!v.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace qb
