#pragma once

#include "platform/ui/Window.h"

#include <QTimer>

#include <functional>

namespace qb {

// The program's name shown when the frame first opens. It closes after a few seconds, on a
// click anywhere in it or when it loses the focus; as it closes, it starts the operator browse
// when no operator exists yet, so that a new installation begins by creating one.
class SplashStart : public Window {
    Q_OBJECT
public:
    // `operatorFileUsable` false: start-up could not open the operator file and said so, so
    // the splash does not open it again to report it a second time.
    explicit SplashStart(std::function<void()> startOperators, int closeAfterMs = 5000,
                         bool operatorFileUsable = true, QWidget* parent = nullptr);

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> m_startOperators;
    QTimer m_timer;
    bool m_wasActive = false;
    bool m_closed = false;
    bool m_operatorFileUsable = true;
};

} // namespace qb
