/*
 * Puts a table of texts on a window's controls in one language. applyTexts() finds each control by
 * object name, gets its strings from text() and tip(), and calls the setter that fits the
 * control's class. A name the window does not have is skipped, so a table may list controls that
 * some windows lack.
 */
#include "platform/ui/Texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace qb {

QString WindowText::text(Language l) const
{
    return pick(l, english, french);
}

QString WindowText::tip(Language l) const
{
    // The null string tells applyTexts() to leave the present tool tip alone.
    if (!tipEnglish)
        return QString();
    return pick(l, tipEnglish, tipFrench);
}

namespace {

QTabWidget* tabWidgetOf(QWidget* page)
{
    // A tab widget keeps its pages in an inner stack, so it is the page's grandparent, not its
    // parent.
    QWidget* stack = page->parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

} // namespace

void applyTexts(QObject* window, std::span<const WindowText> texts, Language language)
{
    for (const WindowText& t : texts) {
        const QString name = QString::fromLatin1(t.objectName);
        if (name.isEmpty()) {
            if (auto* w = qobject_cast<QWidget*>(window))
                w->setWindowTitle(t.text(language));
            continue;
        }
        QObject* o = window->findChild<QObject*>(name);
        if (!o)
            continue;
        const QString text = t.text(language);
        const QString tip = t.tip(language);
        // The order matters: menus, buttons, labels and group boxes are widgets too, so the
        // QWidget branch must come last or it would take them all.
        if (auto* a = qobject_cast<QAction*>(o)) {
            a->setText(text);
            if (!tip.isNull())
                a->setToolTip(tip);
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            m->setTitle(text);
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            b->setText(text);
            if (!tip.isNull())
                b->setToolTip(tip);
        } else if (auto* l = qobject_cast<QLabel*>(o)) {
            l->setText(text);
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            g->setTitle(text);
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            // A page of a tab widget takes its text as the tab's caption.
            if (QTabWidget* tabs = tabWidgetOf(w))
                tabs->setTabText(tabs->indexOf(w), text);
            if (!tip.isNull())
                w->setToolTip(tip);
        }
    }
}

} // namespace qb
