#pragma once

#include "records/transfer/TransferDirsWindow.h"

namespace qb {

// "Transfer Data": the data directory to copy payers from and the one to copy them to.
class GetDataTfrDirs : public TransferDirsWindow {
    Q_OBJECT
public:
    explicit GetDataTfrDirs(QWidget* parent = nullptr);

    // After Continue: the two directories, canonical (the same text when they are one).
    const QString& from() const { return m_fromDir; }
    const QString& to() const { return m_toDir; }

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;
    bool accepted() override;

private:
    QString m_fromDir;
    QString m_toDir;
};

} // namespace qb
