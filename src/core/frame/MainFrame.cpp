/*
 * Builds the MDI main window from two static tables of menus and items and a local toolbar table,
 * then routes what the user picks. A menu item goes through trigger(), which starts a launcher
 * procedure or falls to frameAction(); a toolbar button goes to the active child window. Objects
 * are created without text and found again by object name, so applyMenuTexts() can word them in
 * either language at any time after construction. Closing the frame closes the children first and
 * then ends the event loop.
 */
#include "core/frame/MainFrame.h"

#include "core/checks/PayerRequired.h"
#include "core/frame/ProcedureNames.h"

#include "core/frame/LanguageSwitch.h"
#include "core/settings/Globals.h"
#include "platform/print/CurrentPrinter.h"
#include "platform/ui/GeometryStore.h"
#include "platform/ui/ShowMessage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QPrintDialog>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>

namespace qb {

namespace {

// The frame that instance() hands out, not owned here: the constructor sets it and the destructor
// clears it, so it is null before and after the frame's life.
MainFrame* g_frame = nullptr;

// One toolbar button: `name` becomes the action's object name, and the two texts are its tooltips,
// since the action itself gets no text.
struct ToolbarDef {
    const char* name;
    ToolbarButton button;
    const char16_t* english;
    const char16_t* french;
    QStyle::StandardPixmap icon;
};

// The order here is the order on the bar. m_toolbar keeps indexes into this array, so texts and
// buttons stay paired when entries are moved.
constexpr ToolbarDef kToolbar[] = {
    {"TOOLBAR_TOP", ToolbarButton::Top, u"Go to the First Page", u"Aller à la première page",
     QStyle::SP_MediaSkipBackward},
    {"TOOLBAR_PAGEUP", ToolbarButton::PageUp, u"Go to the Prior Page",
     u"Aller à la page précédente", QStyle::SP_MediaSeekBackward},
    {"TOOLBAR_UP", ToolbarButton::Up, u"Go to the Prior Record",
     u"Aller à l'enregistrement précédent", QStyle::SP_ArrowUp},
    {"TOOLBAR_LOCATE", ToolbarButton::Locate, u"Locate record", u"Localiser un enregistrement",
     QStyle::SP_FileDialogContentsView},
    {"TOOLBAR_DOWN", ToolbarButton::Down, u"Go to the Next Record",
     u"Aller à l'enregistrement suivant", QStyle::SP_ArrowDown},
    {"TOOLBAR_PAGEDOWN", ToolbarButton::PageDown, u"Go to the Next Page",
     u"Aller à la page suivante", QStyle::SP_MediaSeekForward},
    {"TOOLBAR_BOTTOM", ToolbarButton::Bottom, u"Go to the Last Page", u"Aller à la dernière page",
     QStyle::SP_MediaSkipForward},
    {"TOOLBAR_SELECT", ToolbarButton::Select, u"Select This Record", u"Choisir cet enregistrement",
     QStyle::SP_DialogApplyButton},
    {"TOOLBAR_INSERT", ToolbarButton::Insert, u"Insert a New Record",
     u"Insérer un nouvel enregistrement", QStyle::SP_FileDialogNewFolder},
    {"TOOLBAR_CHANGE", ToolbarButton::Change, u"Edit This Record", u"Modifier cet enregistrement",
     QStyle::SP_FileDialogDetailedView},
    {"TOOLBAR_DELETE", ToolbarButton::Delete, u"Delete This Record",
     u"Supprimer cet enregistrement", QStyle::SP_TrashIcon},
    {"TOOLBAR_HISTORY", ToolbarButton::History, u"Previous value", u"Valeur précédente",
     QStyle::SP_BrowserReload},
    {"TOOLBAR_HELP", ToolbarButton::Help, u"Get Help", u"Obtenir de l'aide",
     QStyle::SP_DialogHelpButton},
};

QString priorYearText(Language l)
{
    // The tax year is held as text: "2024" gives 2023 and the item reads "Import 2023 Data". The
    // text is built on each call, so a changed year shows only after applyMenuTexts() runs again.
    const int prior = G.CurrentTaxYear.toInt() - 1;
    return l == Language::French ? QStringLiteral("&Importer données - %1").arg(prior)
                                 : QStringLiteral("&Import %1 Data").arg(prior);
}

} // namespace

MainFrame::MainFrame(const Launcher& launcher, QWidget* parent)
    : QMainWindow(parent), m_launcher(launcher)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("QB - 20XX").replace(QStringLiteral("20XX"), G.CurrentTaxYear));
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdi);
    buildMenus();
    buildToolbar();
    m_zone1 = new QLabel(this);
    m_zone1->setObjectName(QStringLiteral("StatusZone1"));
    m_zone2 = new QLabel(this);
    m_zone2->setObjectName(QStringLiteral("StatusZone2"));
    statusBar()->addWidget(m_zone1, 1);
    statusBar()->addWidget(m_zone2, 3);
    // Needs the menus, items and toolbar built above, because it looks them up with at(), which
    // throws for a missing name.
    applyMenuTexts(G.Language, false);
    // Writes to m_zone2, so the label must exist by now.
    showDataDirStatus();
    // Published last: until here instance() returns null, and showChild() would open a window on
    // its own.
    g_frame = this;
}

MainFrame::~MainFrame()
{
    // A frame built later has replaced the pointer; destroying the earlier one must not clear it.
    if (g_frame == this)
        g_frame = nullptr;
}

MainFrame* MainFrame::instance()
{
    return g_frame;
}

void MainFrame::buildMenus()
{
    for (const MenuDef& m : frameMenus()) {
        // A parent must come before its submenus in the table: at() throws std::out_of_range for a
        // name not yet added.
        QMenu* parentMenu = m.parent ? m_menus.at(QString::fromLatin1(m.parent)) : nullptr;
        QMenu* menu = parentMenu ? parentMenu->addMenu(QString()) : menuBar()->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(m.name));
        if (m.helpTopic)
            menu->setProperty("helpTopic", QString::fromLatin1(m.helpTopic));
        // Lets eventFilter() see F1 while the menu is open, when the key goes to the menu and not
        // to the frame.
        menu->installEventFilter(this);
        m_menus[menu->objectName()] = menu;
    }
    for (const MenuItemDef& def : frameMenuItems()) {
        QMenu* menu = m_menus.at(QString::fromLatin1(def.menu));
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(def.name));
        if (def.helpTopic)
            a->setProperty("helpTopic", QString::fromLatin1(def.helpTopic));
        // A procedure that is not built yet keeps its item disabled.
        if (def.procedure)
            a->setEnabled(m_launcher.has(QString::fromLatin1(def.procedure)));
        // The lambda keeps a reference to the table entry, not a copy, so the storage behind
        // frameMenuItems() must outlive the frame.
        connect(a, &QAction::triggered, this, [this, &def] { trigger(def); });
        m_items[a->objectName()] = a;
        // The separator goes in front of the item just added, setting Exit and the print setup
        // apart from what precedes them.
        if (def.action == FrameAction::Exit || def.action == FrameAction::PrintSetup)
            menu->insertSeparator(a);
    }
    QMenu* windows = m_menus.at(QStringLiteral("WINDOWMENU"));
    // The list is rebuilt at each opening, so nothing has to track windows that open, close or
    // change title in between.
    connect(windows, &QMenu::aboutToShow, this, &MainFrame::listChildWindows);
}

void MainFrame::listChildWindows()
{
    // After the arrangement items, one item per open window, as the platform's MDI frames have
    // it: numbered in the order they opened, the active one checked.
    for (QAction* a : m_windowItems)
        delete a;
    // Deleting a QAction takes it out of its menu, but the pointers here would dangle, and the
    // early return below must leave an empty list.
    m_windowItems.clear();
    QMenu* menu = m_menus.at(QStringLiteral("WINDOWMENU"));
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList();
    if (subs.isEmpty())
        return;
    m_windowItems.push_back(menu->addSeparator());
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        ++n;
        QString title = sub->windowTitle();
        // A single & would become a mnemonic: "A & B" must be passed as "A && B" to show as
        // written.
        title.replace(u'&', QStringLiteral("&&"));
        // Only 1 to 9 get a digit mnemonic: the third window reads "&3 Title", the tenth "10
        // Title". The title is filled in last, so a "%1" inside it is not taken for a placeholder.
        QAction* a = menu->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title)
                                            : QStringLiteral("%1 %2").arg(n).arg(title));
        a->setObjectName(QStringLiteral("WINDOW_%1").arg(n));
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->activeSubWindow());
        // The item stays in the menu after the window is gone; QPointer turns null then and the
        // click does nothing.
        QPointer<QMdiSubWindow> target = sub;
        connect(a, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            m_mdi->setActiveSubWindow(target);
        });
        m_windowItems.push_back(a);
    }
}

void MainFrame::buildToolbar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("TOOLBAR"));
    for (const ToolbarDef& t : kToolbar) {
        QAction* a = bar->addAction(style()->standardIcon(t.icon), QString());
        a->setObjectName(QString::fromLatin1(t.name));
        const ToolbarButton button = t.button;
        connect(a, &QAction::triggered, this, [this, button] { toolbarPressed(button); });
        // The pointer difference is the entry's index, 0 for TOOLBAR_TOP and 2 for TOOLBAR_UP;
        // applyMenuTexts() uses it to find the tooltips.
        m_toolbar.emplace_back(a, static_cast<int>(&t - kToolbar));
    }
}

void MainFrame::applyMenuTexts(Language language, bool retexting)
{
    for (const MenuDef& m : frameMenus())
        m_menus.at(QString::fromLatin1(m.name))->setTitle(pick(language, m.english, m.french));
    for (const MenuItemDef& def : frameMenuItems()) {
        QAction* a = m_items.at(QString::fromLatin1(def.name));
        // This text holds a year, so the table's wording is bypassed, `retext` included.
        if (def.action == FrameAction::PriorYearImport) {
            a->setText(priorYearText(language));
            continue;
        }
        // Re-texting changes the English wording alone, and just for items that have a `retext`;
        // the French text is the same either way.
        const char16_t* english = retexting && def.retext ? def.retext : def.english;
        a->setText(pick(language, english, def.french));
    }
    for (const auto& [action, index] : m_toolbar)
        action->setToolTip(pick(language, kToolbar[index].english, kToolbar[index].french));
}

QAction* MainFrame::item(const char* name) const
{
    // Unlike the at() calls in this class, an unknown name gives nullptr here, so callers have to
    // check.
    const auto it = m_items.find(QString::fromLatin1(name));
    return it == m_items.end() ? nullptr : it->second;
}

QMenu* MainFrame::menu(const char* name) const
{
    const auto it = m_menus.find(QString::fromLatin1(name));
    return it == m_menus.end() ? nullptr : it->second;
}

void MainFrame::trigger(const MenuItemDef& def)
{
    // A procedure takes precedence over the action, which is read only for items without one.
    if (def.procedure) {
        const QString procedure = QString::fromLatin1(def.procedure);
        // Sent through browseRecipients() so the menu gets the same payer check as direct callers;
        // the item's `mode` is not used on this path.
        if (procedure == QLatin1String(Procedure::BrowseRecipients)) {
            browseRecipients();
            return;
        }
        if (procedure == QLatin1String(Procedure::GetDataPath))
            showDataDirStatus();
        m_launcher.start(procedure, def.mode);
        return;
    }
    frameAction(def.action);
}

void MainFrame::browseRecipients()
{
    // Id 0 means that no payer is selected.
    if (G.SelectedPayer == 0) {
        showPayerRequired();
        return;
    }
    m_launcher.start(QString::fromLatin1(Procedure::BrowseRecipients), 0);
}

void showPayerRequired()
{
    showMessage(payerRequiredMessage(G.Language));
}

void MainFrame::frameAction(FrameAction action)
{
    switch (action) {
    case FrameAction::Language:
        switchLanguage();
        break;
    case FrameAction::PrintSetup: {
        // The dialog works on the shared printer object, so accepted settings stay for later users
        // of it. Nothing is printed here.
        QPrintDialog dialog(&print::CurrentPrinter::printer(), this);
        dialog.exec();
        break;
    }
    case FrameAction::Exit:
        // Goes through closeEvent(), so a child window can still keep the frame open.
        close();
        break;
    case FrameAction::Cut:
    case FrameAction::Copy:
    case FrameAction::Paste:
        // The slot is found by name at run time, so QLineEdit and QTextEdit both respond without a
        // cast. A widget lacking the slot is left unchanged, and without a focus widget nothing
        // happens.
        if (QWidget* w = QApplication::focusWidget()) {
            const char* slot = action == FrameAction::Cut    ? "cut"
                               : action == FrameAction::Copy ? "copy"
                                                             : "paste";
            QMetaObject::invokeMethod(w, slot);
        }
        break;
    case FrameAction::Tile:
        m_mdi->tileSubWindows();
        break;
    case FrameAction::Cascade:
        m_mdi->cascadeSubWindows();
        break;
    case FrameAction::Arrange:
        arrangeIcons();
        break;
    case FrameAction::HelpIndex:
        openHelp(G.HelpFile, QString(), G.Language, HelpPage::Index);
        break;
    case FrameAction::HelpSearch:
        openHelp(G.HelpFile, QString(), G.Language, HelpPage::Search);
        break;
    case FrameAction::HelpContents:
        openHelp(G.HelpFile, QString(), G.Language, HelpPage::Contents);
        break;
    case FrameAction::None:
    case FrameAction::PriorYearImport:
        break;
    }
}

void MainFrame::arrangeIcons()
{
    // Minimised windows in a row along the bottom of the frame.
    int x = 0;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        if (!w->isMinimized())
            continue;
        // Each window starts where the last one ended: widths of 160 give x = 0, 160, 320. With a
        // viewport 600 high and a window 30 high, y is 570. The row does not wrap.
        const QSize s = w->size();
        w->move(x, m_mdi->viewport()->height() - s.height());
        x += s.width();
    }
}

void MainFrame::showFrameHelp(const QString& topic)
{
    // The frame's help follows the language in force.
    openHelp(G.HelpFile, topic.isEmpty() ? QStringLiteral("Overview.htm") : topic, G.Language);
}

void MainFrame::toolbarPressed(ToolbarButton button)
{
    // An active child receives every button, Help included; without one, only Help does anything.
    if (Window* w = activeChild()) {
        w->toolbar(button);
        return;
    }
    if (button == ToolbarButton::Help)
        showFrameHelp(QString());
}

void MainFrame::addChild(Window* window)
{
    window->openIn(m_mdi);
    focusFirstControl(window);
}

void MainFrame::showChild(Window* window, OnClose onClose)
{
    // Applied before the window is shown, and in both cases below, so it also holds for a window
    // opened without a frame.
    if (onClose == OnClose::Delete)
        window->setAttribute(Qt::WA_DeleteOnClose);
    if (MainFrame* frame = instance()) {
        frame->addChild(window);
    } else {
        window->open();
        window->show();
    }
}

Window* MainFrame::activeChild() const
{
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    // Null both when no subwindow is active and when the active one holds a widget that is not a
    // Window.
    return sub ? qobject_cast<Window*>(sub->widget()) : nullptr;
}

void MainFrame::setStatusZone2(const QString& text)
{
    if (QThread::currentThread() != thread()) {
        // The text is captured by value because the caller may have returned before the lambda
        // runs. With the frame as context object, Qt drops the call if the frame is destroyed
        // first.
        QMetaObject::invokeMethod(
            this, [this, text] { m_zone2->setText(text); }, Qt::QueuedConnection);
        return;
    }
    m_zone2->setText(text);
}

QString MainFrame::statusZone2() const
{
    // Reads the label directly, so call it on the GUI thread; a write posted from another thread
    // appears only once the event loop has run it.
    return m_zone2->text();
}

void MainFrame::showDataDirStatus()
{
    setStatusZone2(G.dataDirText());
}

void MainFrame::switchLanguage()
{
    // The qualifier is needed: the bare name would find this member, which takes no arguments.
    qb::switchLanguage(G, *this);
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    // The children are asked before the frame commits to closing; those that refuse remain in the
    // list tested next.
    m_mdi->closeAllSubWindows();
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore(); // a window refused to close (unsaved changes)
        return;
    }
    // Reached only when the close goes ahead, and stored under the object name "Main", so renaming
    // the object loses the saved position.
    saveWindowGeometry(objectName(), this);
    event->accept();
    // The frame is the program: a help window still open does not keep it running.
    QCoreApplication::exit(0);
}

void MainFrame::keyPressEvent(QKeyEvent* event)
{
    // F1 that no child window took: the active child's help, else the frame's, as the toolbar's
    // Help button.
    if (event->key() == Qt::Key_F1) {
        toolbarPressed(ToolbarButton::Help);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // F1 over a menu item shows that item's topic, or the menu's.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // Other watched objects fall through to the base class.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            QString topic;
            if (QAction* a = menu->activeAction())
                topic = a->property("helpTopic").toString();
            if (topic.isEmpty())
                topic = menu->property("helpTopic").toString();
            // The topic is the item's, else the menu's; if both are empty, showFrameHelp() opens
            // its default page.
            showFrameHelp(topic);
            // Consumes the key so that the menu does not handle it as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace qb
