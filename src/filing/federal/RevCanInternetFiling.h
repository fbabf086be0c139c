#pragma once

#include "core/tagging/TagPayers.h"
#include "filing/FilingFile.h"
#include "filing/federal/RevCanFileName.h"
#include "platform/MessageSink.h"
#include "records/transfer/TransferJob.h"

#include <QObject>
#include <QPointer>

namespace qb {

// Internet > Make RevCan T5 file: the XML file's name, the payers tagged for job 107 with the
// selected payer pre-tagged, then the intermediate and XML files as a job. It is refused at once
// without a transmitter or its federal number, or while another federal run holds the lock. The
// object goes when a step was left or the job ended.
class RevCanInternetFiling : public QObject {
    Q_OBJECT
public:
    // Opens the file-name dialog modal over `owner` (the frame); nullptr, with its message, when
    // the job cannot start.
    static RevCanInternetFiling* start(MessageSink& sink, QWidget* owner);

    RevCanFileName* dialog() const { return m_dialog; }
    TagPayers* tagging() const { return m_tagging; }
    TransferJob* job() const { return m_job; }

private:
    RevCanInternetFiling(MessageSink& sink, QWidget* owner);
    void tag();
    void run();

    MessageSink& m_sink;
    QWidget* m_owner;
    FilingFile m_xml;
    QPointer<RevCanFileName> m_dialog;
    QPointer<TagPayers> m_tagging;
    QPointer<TransferJob> m_job;
};

} // namespace qb
