#include "platform/ui/Window.h"

#include "platform/UiContext.h"
#include "platform/help/HelpViewer.h"
#include "platform/ui/GeometryStore.h"
#include "platform/ui/InputConventions.h"
#include "platform/ui/ShowMessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace qb {

namespace {

void followCurrentTab(QWidget* owner, QTabWidget* tabs)
{
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [owner, tabs](int index) {
        QWidget* page = tabs->widget(index);
        QWidget* focused = QApplication::focusWidget();
        // The focus in another window stays there.
        if (!page || (focused && !owner->isAncestorOf(focused)))
            return;
        // Keys still move along the tabs from the tab bar; from anywhere else the focus goes into
        // the page brought to the front, so that what is typed next lands where it is seen.
        if (focused &&
            (page->isAncestorOf(focused) || focused == static_cast<QWidget*>(tabs->tabBar())))
            return;
        focusFirstControl(page);
    });
}

} // namespace

Window::Window(QString procedure, QString helpTopic, QWidget* parent)
    : QWidget(parent), m_procedure(std::move(procedure)), m_helpTopic(std::move(helpTopic))
{
    setObjectName(m_procedure);
    // Qt deletes the window once its close is accepted, so pointers to it must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
}

void Window::open()
{
    InputConventions::install();
    m_language = uiContext().language();
    m_helpFile = uiContext().helpFile();
    applyTexts(this, baseTexts(), m_language);
    applyTexts(this, texts(), m_language);
    for (QTabWidget* tabs : findChildren<QTabWidget*>())
        followCurrentTab(this, tabs);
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

// What gets closed depends on what holds the widget: the MDI sub-window when that is the direct
// parent, else the dialog it sits in, else the widget itself.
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
    // m_helpFile is empty until open() has run; the context is then asked directly.
    openHelp(m_helpFile.isEmpty() ? uiContext().helpFile() : m_helpFile,
             topic.isEmpty() ? m_helpTopic : topic, m_language);
}

void sizeToChars(QWidget* entry, int chars)
{
    // A digit is wider than the font's average character: numbers, dates and file names fit.
    const QFontMetrics fm(entry->font());
    const int charWidth = std::max(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0')));
    entry->setMinimumWidth(charWidth * (std::min(chars, 60) + 3));
}

namespace {

void focusWithEntrySelected(QWidget* w)
{
    w->setFocus();
    // A compound control may pass its focus to a proxy; following the chain finds the entry whose
    // text is to be selected.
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
    const auto takesFocus = [window](QWidget* w) {
        return window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
               w->isVisibleTo(window);
    };
    // A window that chose its own focus (a browse's list) keeps it.
    if (QWidget* chosen = window->focusWidget(); chosen && takesFocus(chosen)) {
        focusWithEntrySelected(chosen);
        return;
    }
    QWidget* w = window->nextInFocusChain();
    while (w && w != window && !takesFocus(w))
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
    for (QWidget *page = control, *w = control->parentWidget(); w;
         page = w, w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w);
        if (!stack)
            continue;
        // A tab widget's own stack is turned through the tab widget, or its tab bar stays on the
        // old page and a click on that tab does nothing.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
    control->setFocus(Qt::OtherFocusReason);
}

bool openHelp(const QString& helpFile, const QString& topic, Language language, HelpPage page)
{
    QString error;
    HelpViewer* viewer = HelpViewer::forHelpFile(helpFile, &error);
    // The condition itself shows the topic. When showTopic() fails, the viewer is dropped to reach
    // the message below; an empty topic is no failure and leads to the contents.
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
    // This form of arg() fills all three places in one pass, so a "%2" within the topic is not
    // replaced in turn.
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

namespace {

// The area maximizes a window that becomes active while the active one is maximized; one that
// cannot grow would be drawn at its own size without a frame. Connected before the area's own
// handler of the same signal, so the area sees the option while it activates this window.
void keepNormalOnActivation(QMdiArea& area, QMdiSubWindow& sub)
{
    QObject::connect(&sub, &QMdiSubWindow::aboutToActivate, &area, [&area] {
        area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
        QObject::connect(
            &area, &QMdiArea::subWindowActivated, &area,
            [&area] { area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false); },
            Qt::SingleShotConnection);
    });
}

} // namespace

QMdiSubWindow* Window::openIn(QMdiArea* area)
{
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (!sizable()) {
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        keepNormalOnActivation(*area, *sub);
    }
    sub->setWidget(this);
    area->addSubWindow(sub);
    open();
    sub->setWindowTitle(windowTitle());
    // Shown first: the size hints of controls that were never shown (their fonts, a list's
    // items) are true only then.
    sub->show();
    if (layout())
        layout()->activate();
    const QRect room(QPoint(), area->viewport()->size());
    const QSize least = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    const QSize natural = sub->sizeHint().expandedTo(least).boundedTo(room.size());
    QRect at(sub->pos(), natural);
    if (restoreWindowGeometry(m_procedure, sub)) {
        if (sub->isMaximized())
            return fixedIfNotSizable(sub);
        // A size saved under other texts or another font would cut the window; one saved on a
        // larger frame would put it partly outside.
        const QRect saved = sub->geometry();
        if (saved.width() >= least.width() && saved.height() >= least.height() &&
            room.contains(saved))
            at = saved;
    }
    // Maximized as it became active beside a maximized window: it fills the area.
    if (sub->isMaximized())
        return fixedIfNotSizable(sub);
    // Inside the area, as far as it can hold the window.
    at.moveRight(std::min(at.right(), room.right()));
    at.moveBottom(std::min(at.bottom(), room.bottom()));
    at.moveLeft(std::max(at.left(), 0));
    at.moveTop(std::max(at.top(), 0));
    sub->setGeometry(at);
    return fixedIfNotSizable(sub);
}

QMdiSubWindow* Window::fixedIfNotSizable(QMdiSubWindow* sub) const
{
    // Its frame follows its content, which the user cannot stretch.
    if (!sizable() && sub->layout())
        sub->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return sub;
}

void Window::saveGeometryOf(const QWidget* target) const
{
    saveWindowGeometry(m_procedure, target);
}

} // namespace qb
