#pragma once

#include "platform/print/Page.h"

namespace qb::print {

// Where a report puts each page it has finished.
class PageSink {
public:
    virtual ~PageSink() = default;
    // False when the page could not be kept (reported by the sink); the report then stops.
    virtual bool add(Page&& page) = 0;
    // False once a page was refused: the pages after it are missing.
    virtual bool ok() const = 0;
};

} // namespace qb::print
