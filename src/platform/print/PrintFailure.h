#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/OwnMessage.h"

class QPrinter;

namespace qb::print {

// The message of a print that did not reach its printer, in one piece: the printer or PDF file
// it was meant for and why it failed.
class PrintFailure {
public:
    enum class Cause {
        NoPage,       // nothing to print
        NotInstalled, // the printer is not (or no longer) installed, or none is chosen
        Refused,      // the printer, or the PDF file, did not take the job
        Error,        // the job broke off
    };

    static OwnMessage message(const QPrinter& printer, Cause cause, Language language);
};

} // namespace qb::print
