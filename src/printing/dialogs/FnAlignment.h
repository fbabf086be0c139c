#pragma once

#include "platform/MessageCatalogue.h"

#include <QDialog>

class QDoubleSpinBox;

namespace qb {

// Asks for a correction in inches since the last test page and whether to print a test page
// or the data. Its reply is "Cancel" (padded to nine characters) or the mode digit followed by
// the horizontal and vertical change codes (change x 1000 + 3000). Escape and the close box
// are Cancel.
class FnAlignment : public QDialog {
    Q_OBJECT
public:
    static const QString CancelReply;

    explicit FnAlignment(Language language, QWidget* parent = nullptr);

    static QString run(Language language, QWidget* parent = nullptr);

    QString reply() const { return m_reply; }

private:
    void answer(int mode);

    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
    QString m_reply = CancelReply;
};

} // namespace qb
