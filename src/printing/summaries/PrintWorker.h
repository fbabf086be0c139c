#pragma once

#include "printing/summaries/PrintRun.h"

#include <functional>

namespace qb {

class MessageSink;
class ProcessWindow;

// The worker part of a print run in "Progress...": it produces the pages on its own thread and
// hands them to `produced` on the GUI thread once it completed. A cancelled or failed run hands
// nothing over. The payers a summary run left out stay listed in the window.
class PrintWorker {
public:
    using Work = std::function<bool(MessageSink& sink, const RunSteps& steps, PrintedPages& out)>;

    static ProcessWindow* start(const char* procedure, const QString& helpTopic, std::int64_t total,
                                Work work, MessageSink& gui,
                                std::function<void(PrintedPages&)> produced);
};

} // namespace qb
