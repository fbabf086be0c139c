#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Page.h"
#include "platform/print/PageSource.h"
#include "platform/print/PrintFailure.h"
#include "platform/print/PrintOutcome.h"

#include <vector>

class QPrinter;

namespace qb {
class MessageSink;
}

namespace qb::print {

// Sends pages to a printer (a CUPS queue, or a PDF printer) from the sheet's corner, each page
// at its own paper size. A print that does not reach the printer is reported and answers
// Failed; it is never counted as printed.
class PrinterRenderer {
public:
    PrinterRenderer(MessageSink& sink, Language language) : m_sink(sink), m_language(language) {}

    // Pages [first, last] (from 0) of `pages`; copies and input tray are the printer's.
    PrintOutcome print(QPrinter& printer, const PageSource& pages, std::size_t first,
                       std::size_t last);
    PrintOutcome print(QPrinter& printer, const PageSource& pages);
    PrintOutcome print(QPrinter& printer, const std::vector<Page>& pages);

private:
    PrintOutcome fail(const QPrinter& printer, PrintFailure::Cause cause);

    MessageSink& m_sink;
    Language m_language;
};

} // namespace qb::print
