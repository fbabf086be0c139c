#pragma once

#include "platform/print/Page.h"
#include "platform/print/PageSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qb {

class MessageSink;

// Sends a run's pages to the current printer, directly or through the preview, and says which
// pages went to the printer: all of them, one (printed from the preview), or none.
class PrintDelivery {
public:
    struct Printed {
        bool any = false;
        std::optional<int> onlyPage; // the one page printed from the preview
    };

    static void deliver(std::shared_ptr<const print::PageSource> pages, bool preview,
                        MessageSink& sink, std::function<void(Printed)> done);
};

} // namespace qb
