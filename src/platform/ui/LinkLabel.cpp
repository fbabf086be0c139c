/*
 * Shows the mouse's presence by changing the label's text colour, and turns a left press or an
 * activating key into the same signal. Other presses and keys go to QLabel.
 */
#include "platform/ui/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qb {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Tab can reach the label, which the keys need, but a mouse click does not move the focus to
    // it.
    setFocusPolicy(Qt::TabFocus);
    setColour(normalColour());
}

void LinkLabel::setColour(const QColor& colour)
{
    // Starts from the present palette so that only the text colour changes.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    setColour(hoverColour());
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    setColour(normalColour());
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

} // namespace qb
