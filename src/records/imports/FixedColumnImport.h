#pragma once

#include "records/imports/ImportFormat.h"

namespace qb {

// An export file of fixed columns, one record a line, in Windows-1252.
class FixedColumnImport : public ImportFormat {
public:
    std::unique_ptr<FlatReader> reader() const override;
    bool isBlank(FlatReader& in) const override;
};

} // namespace qb
