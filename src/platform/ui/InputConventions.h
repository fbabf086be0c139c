#pragma once

#include <QObject>

namespace qb {

// What desktop users expect of the keyboard in every window of the program: a text entry that
// Tab, Backtab or a mnemonic moves into has its whole text selected, so that typing replaces it
// (a mouse click still places the caret); Enter on a focused push button clicks it, as Space
// does.
class InputConventions : public QObject {
    Q_OBJECT
public:
    // Installs them on the application; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    QObject* m_refocusing = nullptr;
};

} // namespace qb
