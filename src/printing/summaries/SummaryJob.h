#pragma once

#include "core/data/Payer.h"
#include "printing/dialogs/AlignmentLoop.h"
#include "printing/dialogs/PrinterChoices.h"
#include "printing/summaries/PrintDelivery.h"
#include "printing/summaries/PrintRun.h"

#include <QObject>

namespace qb {

class MessageSink;

// The run of a summary job: tagging, the printer dialog, the alignment loop for the government
// form, the pages in "Progress...", then the printer or the preview. Payers whose summary went
// to the printer have their paper filing marked done; nothing else marks them.
class SummaryJob : public QObject {
    Q_OBJECT
public:
    struct Spec {
        int job;
        const char* procedure;
        const char* helpTopic;
        const char* section; // the job's settings section
        QString Payer::*method;
    };

    // Starts the job over the frame; it ends by itself.
    static void start(const Spec& spec, MessageSink& sink);

private:
    SummaryJob(const Spec& spec, MessageSink& sink);
    void tagged(int count);
    void produce(const PrinterChoices& choices, std::optional<AlignmentOffsets> govt);
    void produced(PrintedPages& pages, bool preview);
    void printed(const std::vector<std::int32_t>& payerOfPage, PrintDelivery::Printed printed);

    Spec m_spec;
    MessageSink& m_sink;
    PrintSnapshot m_snapshot;
    bool m_preview = false;
    int m_count = 0;
    bool m_delivering = false;
};

} // namespace qb
