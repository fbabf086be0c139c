#pragma once

#include "platform/ui/ShowMessage.h"
#include "records/transfer/PriorYearTransfer.h"
#include "records/transfer/TransferDirsWindow.h"

class QCheckBox;

namespace qb {

// "Transfer Prior Year's Data": the directory of last year's data (remembered as DataPathQB08),
// the data directory it goes to, and the three options of the prior-year transfer.
class GetOldTfrDirs : public TransferDirsWindow {
    Q_OBJECT
public:
    explicit GetOldTfrDirs(QWidget* parent = nullptr);

    // After Continue: last year's directory and the options chosen.
    const QString& priorDirectory() const { return m_prior; }
    PriorYearOptions options() const;

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;
    bool accepted() override;

private:
    QCheckBox* m_setYear;
    QCheckBox* m_clear;
    QCheckBox* m_drop;
    QString m_prior;
    CatalogueSink m_sink;
};

} // namespace qb
