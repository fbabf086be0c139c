#pragma once

#include "records/imports/ImportFormat.h"

namespace qb {

// An export file of comma-separated values, one record a line, in Windows-1252.
class CsvImport : public ImportFormat {
public:
    std::unique_ptr<FlatReader> reader() const override;
    bool isBlank(FlatReader& in) const override;
    bool holdsNoValue(FlatReader& in) const override;
};

} // namespace qb
