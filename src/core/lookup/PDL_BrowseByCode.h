#pragma once

#include "core/lookup/LookupBrowse.h"

namespace qb {

// With tabs by abbreviation and by description.
class PDL_BrowseByCode : public LookupBrowse {
    Q_OBJECT
public:
    PDL_BrowseByCode(DataDictionary& dictionary, int topic, Request request,
                     QWidget* parent = nullptr);

protected:
    std::span<const WindowText> texts() const override;
};

} // namespace qb
