/*
 * Supplies the comma-separated reader and the blank-line test that goes with it.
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
    // The cast holds only for a reader made by reader() above.
    const QStringList& values = static_cast<CsvReader&>(in).values();
    // Two or more values, even if empty, make a record.
    return values.size() <= 1 && values.value(0).trimmed().isEmpty();
}

} // namespace qb
