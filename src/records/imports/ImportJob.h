#pragma once

#include "platform/MessageSink.h"
#include "records/imports/ImportFormat.h"

#include <memory>

namespace qb {

class ProcessWindow;

// File > Import ... Data: the import of one outside firm's file as a job in the frame, with its
// "Processing Records" window, which stays open with the end report. A cancelled import says
// how many recipients came in.
class ImportJob {
public:
    // Opens the window and starts the worker; the window owns the job. `gui` shows the
    // worker's messages on the GUI thread.
    static ProcessWindow* start(const char* procedure, std::shared_ptr<const ImportFormat> format,
                                MessageSink& gui);
};

} // namespace qb
