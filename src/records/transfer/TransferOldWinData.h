#pragma once

#include "platform/MessageSink.h"
#include "records/transfer/GetOldTfrDirs.h"
#include "records/transfer/TransferJob.h"

#include <QObject>
#include <QPointer>

namespace qb {

// File > Import 2008 Data: last year's directory and options in GetOldTfrDirs, then the
// prior-year transfer as a job. The object goes when the dialog was left or the job ended.
class TransferOldWinData : public QObject {
    Q_OBJECT
public:
    // Opens the dialog modal over `owner` (the frame).
    static TransferOldWinData* start(MessageSink& sink, QWidget* owner);

    GetOldTfrDirs* dialog() const { return m_dialog; }
    TransferJob* job() const { return m_job; }

private:
    TransferOldWinData(MessageSink& sink, QWidget* owner);
    void run();

    MessageSink& m_sink;
    QPointer<GetOldTfrDirs> m_dialog;
    QPointer<TransferJob> m_job;
};

} // namespace qb
