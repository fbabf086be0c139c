#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Page.h"
#include "platform/print/PageSource.h"
#include "platform/print/PrintOutcome.h"

#include <QString>

#include <vector>

namespace qb {
class MessageSink;
}

namespace qb::print {

// Writes pages to a PDF file, each at its own sheet size. The file is written beside its place
// and renamed into it when complete: a failure leaves the previous file. A failure is reported
// to the sink and answers Failed.
class PdfRenderer {
public:
    PdfRenderer(MessageSink& sink, Language language) : m_sink(sink), m_language(language) {}

    PrintOutcome write(const QString& path, const PageSource& pages,
                       const QString& title = QString());
    PrintOutcome write(const QString& path, const std::vector<Page>& pages,
                       const QString& title = QString());

private:
    PrintOutcome fail(const QString& path, const QString& reason);

    MessageSink& m_sink;
    Language m_language;
};

} // namespace qb::print
