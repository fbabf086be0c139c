#include "platform/ui/Window.h"

#include "platform/UiContext.h"
#include "platform/help/HelpViewer.h"
#include "platform/ui/GeometryStore.h"
#include "platform/ui/InputConventions.h"
#include "platform/ui/ShowMessage.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>

namespace qb {

Window::Window(QString procedure, QString helpTopic, QWidget* parent)
    : QWidget(parent), m_procedure(std::move(procedure)), m_helpTopic(std::move(helpTopic))
{
    setObjectName(m_procedure);
    setAttribute(Qt::WA_DeleteOnClose);
}

void Window::open()
{
    InputConventions::install();
    m_language = uiContext().language();
    m_helpFile = uiContext().helpFile();
    applyTexts(this, baseTexts(), m_language);
    applyTexts(this, texts(), m_language);
    opened();
}

bool Window::toolbar(ToolbarButton button)
{
    if (button == ToolbarButton::Help) {
        showHelp();
        return true;
    }
    return false;
}

void Window::closeWindow()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else if (auto* dialog = qobject_cast<QDialog*>(window());
             dialog && dialog != static_cast<QWidget*>(this))
        dialog->accept(); // run as a modal selection window
    else
        close();
}

void Window::showHelp(const QString& topic)
{
    openHelp(m_helpFile.isEmpty() ? uiContext().helpFile() : m_helpFile,
             topic.isEmpty() ? m_helpTopic : topic, m_language);
}

void sizeToChars(QWidget* entry, int chars)
{
    const QFontMetrics fm(entry->font());
    entry->setMinimumWidth(fm.averageCharWidth() * (std::min(chars, 60) + 3));
}

namespace {

void focusWithEntrySelected(QWidget* w)
{
    w->setFocus();
    QWidget* target = w;
    while (target->focusProxy())
        target = target->focusProxy();
    // An entry that has the focus as its window opens is typed over, as after Tab.
    if (auto* entry = qobject_cast<QLineEdit*>(target))
        entry->selectAll();
}

} // namespace

void focusFirstControl(QWidget* window)
{
    // A window that chose its own focus (a browse's list) keeps it.
    if (QWidget* chosen = window->focusWidget(); chosen && window->isAncestorOf(chosen)) {
        focusWithEntrySelected(chosen);
        return;
    }
    QWidget* w = window->nextInFocusChain();
    while (w && w != window &&
           (!window->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()))
        w = w->nextInFocusChain();
    if (w && w != window)
        focusWithEntrySelected(w);
    else
        window->setFocus();
}

void focusControl(QWidget* control)
{
    if (!control)
        return;
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w))
            for (int i = 0; i < stack->count(); ++i)
                if (stack->widget(i)->isAncestorOf(control))
                    stack->setCurrentIndex(i);
    control->setFocus();
}

bool openHelp(const QString& helpFile, const QString& topic, Language language, HelpPage page)
{
    QString error;
    HelpViewer* viewer = HelpViewer::forHelpFile(helpFile, &error);
    if (page == HelpPage::Topic && !topic.isEmpty() && viewer && !viewer->showTopic(topic))
        viewer = nullptr;
    if (viewer) {
        if (page == HelpPage::Index)
            viewer->showIndex(QString());
        else if (page == HelpPage::Search)
            viewer->showSearch();
        else if (page == HelpPage::Contents || topic.isEmpty())
            viewer->showContents();
        viewer->show();
        viewer->raise();
        return true;
    }
    OwnMessage m = ownMessage(language, u"Help", u"The help topic %1 of %2 could not be shown.|%3",
                              u"Aide", u"La rubrique %1 de l'aide %2 n'a pu être affichée.|%3",
                              MessageIcon::Exclamation);
    m.text = m.text.arg(topic, helpFile, error);
    showMessage(m);
    return false;
}

void Window::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        showHelp();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Window::closeEvent(QCloseEvent* event)
{
    // The frame around a child window; a window of its own (a modal dialog over the frame) does
    // not keep its owner's geometry.
    if (parentWidget() && !isWindow())
        saveGeometryOf(parentWidget());
    emit closed();
    activatePreviousWindow();
    QWidget::closeEvent(event);
}

void Window::activatePreviousWindow() const
{
    // Done before the window hides: left to Qt, the focus would pass to the next window in the
    // frame's focus chain, whichever that is, and bring it in front of the one used last.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || area->activeSubWindow() != sub)
        return;
    const QList<QMdiSubWindow*> used = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = used.rbegin(); it != used.rend(); ++it)
        if (*it != sub && (*it)->isVisible()) {
            area->setActiveSubWindow(*it);
            return;
        }
}

void Window::restoreGeometryTo(QWidget* target) const
{
    if (!target)
        return;
    // A saved size never hides the window's controls (texts were just set: lay out again).
    if (layout())
        layout()->activate();
    target->adjustSize();
    const QSize natural = target->size();
    restoreWindowGeometry(m_procedure, target);
    target->resize(target->size().expandedTo(natural));
}

void Window::saveGeometryOf(const QWidget* target) const
{
    saveWindowGeometry(m_procedure, target);
}

} // namespace qb
