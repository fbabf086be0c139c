#pragma once

#include "core/data/FileNames.h"
#include "core/tagging/TagPayers.h"
#include "platform/MessageSink.h"
#include "records/transfer/GetDataTfrDirs.h"
#include "records/transfer/TransferJob.h"

#include <QObject>
#include <QPointer>

namespace qb {

// File > Copy Payer Data: the From and To directories in GetDataTfrDirs, the From directory's
// payers tagged for job 101, then the copy as a job. The data directory stays what it was
// throughout. The object goes when a step was left or the job ended.
class TransferWinData : public QObject {
    Q_OBJECT
public:
    // Opens the dialog modal over `owner` (the frame); nullptr, with "Operator Required", when
    // no operator is chosen.
    static TransferWinData* start(MessageSink& sink, QWidget* owner);

    GetDataTfrDirs* dialog() const { return m_dialog; }
    TagPayers* tagging() const { return m_tagging; }
    TransferJob* job() const { return m_job; }

private:
    TransferWinData(MessageSink& sink, QWidget* owner);
    void tag();
    void run();
    void endUnlessGoingOn();

    MessageSink& m_sink;
    QWidget* m_owner;
    FileNames m_names;
    QPointer<GetDataTfrDirs> m_dialog;
    QPointer<TagPayers> m_tagging;
    QPointer<TransferJob> m_job;
};

} // namespace qb
