/*
 * Watches the events of the whole application before their widgets get them, and acts on two
 * kinds: keyboard focus entering a line edit, and Enter on a push button. Other events go on
 * unchanged.
 */
#include "platform/ui/InputConventions.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qb {

void InputConventions::install()
{
    static InputConventions* installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new InputConventions(qApp);
    qApp->installEventFilter(installed);
}

bool InputConventions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched != m_refocusing) {
        auto* entry = qobject_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (entry && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason)) {
            // The entry's own handling comes first: with an input mask it moves the caret.
            m_refocusing = entry;
            // This send passes through the filter again; m_refocusing lets it reach the entry
            // instead of recursing without end.
            QCoreApplication::sendEvent(entry, event);
            m_refocusing = nullptr;
            entry->selectAll();
            // The entry has already had the event, and a second delivery could disturb the
            // selection.
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, which the test below masks out; Ctrl+Enter
        // still does not click.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Buttons of a dialog, and a window's default button, take Enter themselves.
        if (button && enter && (key->modifiers() & ~Qt::KeypadModifier) == 0 &&
            !button->autoDefault() && !button->isDefault() && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qb
