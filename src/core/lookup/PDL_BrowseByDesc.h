/*
 * Declares a lookup browse whose own part is just its constructor and its table of window texts.
 */
#pragma once

#include "core/lookup/LookupBrowse.h"

namespace qb {

// By description.
class PDL_BrowseByDesc : public LookupBrowse {
    Q_OBJECT
public:
    PDL_BrowseByDesc(DataDictionary& dictionary, int topic, Request request,
                     QWidget* parent = nullptr);

protected:
    std::span<const WindowText> texts() const override;
};

} // namespace qb
