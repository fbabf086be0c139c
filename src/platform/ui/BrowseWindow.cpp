/*
 * Shows one page of a keyed file at a time and turns keys, wheel, scroll bar, toolbar and buttons
 * into moves of a KeyPager. The model keeps no rows of its own but reads the pager's on each call,
 * so after a move pageChanged() must reset it, select the current row again and bring scroll bar
 * and buttons up to date. An update form opened by a subclass comes back through formFinished(),
 * which places the list on the written record. The window ends through finish() or closeEvent(),
 * which share m_finishing so that finished() goes out once.
 */
#include "platform/ui/BrowseWindow.h"

#include "platform/ui/ShowChildWindow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace qb {

namespace {

// The first text of each entry is the object name the constructor gives the button, so the two
// must stay the same.
constexpr WindowText kBrowseTexts[] = {
    {"SELECT_2", u"&Select", u"&Sélectionner"}, {"INSERT", u"&Insert", u"&Insérer"},
    {"CHANGE", u"&Change", u"&Modifier"},       {"DELETE", u"&Delete", u"&Supprimer"},
    {"CLOSE", u"&Close", u"&Fermer"},
};

// A value that is not text must hold the 64-bit integer, as std::get throws for anything else.
QString asText(const FieldValue& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    return QString::number(std::get<std::int64_t>(v));
}

} // namespace

// --- model ------------------------------------------------------------------------------------

BrowseModel::BrowseModel(KeyPager& pager, QObject* parent)
    : QAbstractTableModel(parent), m_pager(pager)
{
}

// The columns come by value, so opened() can hand the model its own list back in another language:
// it is copied before the old one is replaced.
void BrowseModel::setColumns(std::vector<BrowseColumn> columns, Language language)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_language = language;
    endResetModel();
}

// Runs after the pager has moved. The reset makes the view drop its selection, so the callers
// select the current row again.
void BrowseModel::pageChanged()
{
    beginResetModel();
    endResetModel();
}

int BrowseModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_pager.rows().size());
}

int BrowseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant BrowseModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the page as it is now, which may be shorter than the one the
    // index was made for.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const BrowseColumn& c = m_columns[index.column()];
    const Row& row = m_pager.rows()[index.row()];
    // A column with a negative field has no value to look up in the row: it answers only with the
    // text and icon made from the whole row.
    if (c.field < 0) {
        if (role == Qt::DisplayRole && c.rowText)
            return c.rowText(row);
        if (role == Qt::DecorationRole && c.rowIcon)
            return c.rowIcon(row);
        return {};
    }
    if (role == Qt::DisplayRole) {
        const FieldValue& v = m_pager.rows()[index.row()].values[c.field];
        return c.format ? c.format(v) : asText(v);
    }
    // Qt expects the alignment as a plain integer in the variant.
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(c.alignment);
    return {};
}

QVariant BrowseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return pick(m_language, m_columns[section].english, m_columns[section].french);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignCenter);
    return {};
}

// --- window -----------------------------------------------------------------------------------

BrowseWindow::BrowseWindow(QString procedure, QString helpTopic, Dictionary& dictionary,
                           QString fileLabel, Request request, QWidget* parent)
    : Window(std::move(procedure), std::move(helpTopic), parent), m_dictionary(dictionary),
      m_label(std::move(fileLabel)), m_request(request)
{
    // The label must name a file of the catalogue, since the result is used unchecked.
    const TableInfo& table = *m_dictionary.catalogue().file(m_label)->table;
    // The pager reads through this window's dictionary and label, so it must not be used after the
    // window is gone.
    m_pager = std::make_unique<KeyPager>(
        [this](const KeyRead& r) { return m_dictionary.read(m_label, r); }, table);
    // The model holds a reference to the pager, which therefore has to exist first.
    m_model = new BrowseModel(*m_pager, this);

    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("CURRENTTAB"));
    m_tabBar->hide();
    m_locator = new QLineEdit(this);
    m_locator->setObjectName(QStringLiteral("LOCATOR"));
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("BROWSE_1"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view knows only the rows of one page, so its own vertical bar could not show a place in
    // the file; m_scroll stands in for it.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    // Keys arrive at the list but the wheel arrives at its viewport, so eventFilter() has to watch
    // both.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("BROWSE_SCROLL"));
    // The bar has three places only: 0 at the start of the file, 1 somewhere between, 2 at the
    // end. No count of the rows is needed.
    m_scroll->setRange(0, 2);
    m_scroll->setPageStep(1);

    m_select = new QPushButton(this);
    m_select->setObjectName(QStringLiteral("SELECT_2"));
    m_insert = new QPushButton(this);
    m_insert->setObjectName(QStringLiteral("INSERT"));
    m_change = new QPushButton(this);
    m_change->setObjectName(QStringLiteral("CHANGE"));
    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("DELETE"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("CLOSE"));

    auto* listRow = new QHBoxLayout;
    listRow->setSpacing(0);
    listRow->addWidget(m_list);
    listRow->addWidget(m_scroll);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_select);
    buttons->addWidget(m_insert);
    buttons->addWidget(m_change);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabBar);
    layout->addWidget(m_locator);
    layout->addLayout(listRow);
    layout->addLayout(buttons);

    connect(m_tabBar, &QTabBar::currentChanged, this, &BrowseWindow::setTab);
    connect(m_locator, &QLineEdit::textEdited, this, &BrowseWindow::locate);
    // A row of the view is the same row of the pager's page. The page stays as it is, so only the
    // current row is told and no reset is made.
    connect(m_list, &QTableView::clicked, this, [this](const QModelIndex& i) {
        m_pager->setCurrent(i.row());
        emit currentChanged();
    });
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        m_pager->setCurrent(i.row());
        if (m_request == Request::Select)
            selectCurrent();
        else if (hasForm())
            changeRecord();
    });
    connect(m_scroll, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            down();
            break;
        case QAbstractSlider::SliderSingleStepSub:
            up();
            break;
        case QAbstractSlider::SliderPageStepAdd:
            pageDown();
            break;
        case QAbstractSlider::SliderPageStepSub:
            pageUp();
            break;
        case QAbstractSlider::SliderToMinimum:
            first();
            break;
        case QAbstractSlider::SliderToMaximum:
            last();
            break;
        default:
            break;
        }
        pageChanged();
    });
    connect(m_scroll, &QScrollBar::sliderReleased, this, [this] {
        if (m_scroll->value() == 0)
            first();
        else if (m_scroll->value() == 2)
            last();
        pageChanged();
    });
    connect(m_select, &QPushButton::clicked, this, &BrowseWindow::selectCurrent);
    connect(m_insert, &QPushButton::clicked, this, &BrowseWindow::insertRecord);
    connect(m_change, &QPushButton::clicked, this, &BrowseWindow::changeRecord);
    connect(m_delete, &QPushButton::clicked, this, &BrowseWindow::deleteRecord);
    connect(m_close, &QPushButton::clicked, this, &BrowseWindow::closeBrowse);
    // One unnamed tab on key 0 keeps m_tabs from being empty until a subclass sets its own;
    // setTabs() hides the bar for a single tab.
    setTabs({BrowseTab{u"", u"", 0}});
}

BrowseWindow::~BrowseWindow()
{
    // The model reads the pager, which goes before the child widgets do.
    m_list->setModel(nullptr);
    // Deleting the model here also takes it off the window's children, so it is not deleted a
    // second time with them.
    delete m_model;
}

std::span<const WindowText> BrowseWindow::baseTexts() const
{
    return kBrowseTexts;
}

// A column is its characters plus two, in average widths: 10 characters at 7 pixels give (10 + 2)
// * 7 = 84. The fonts' real letters differ, so this is an estimate.
void BrowseWindow::setColumns(std::vector<BrowseColumn> columns)
{
    m_model->setColumns(std::move(columns), language());
    const QFontMetrics fm(m_list->font());
    int total = 0;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        const int w = fm.averageCharWidth() * (m_model->columns()[i].widthChars + 2);
        m_list->setColumnWidth(i, w);
        total += w;
    }
    // The list asks for room for its columns up to 900 pixels; beyond that the horizontal bar
    // serves the rest.
    m_list->setMinimumWidth(std::min(total + 8, 900));
    m_list->setMinimumHeight(fm.height() * 12);
}

// The filter is set before the read, and the list starts at the first row because the current one
// may not meet the new filter.
void BrowseWindow::setWhere(std::vector<SqlCondition> where)
{
    m_pager->setWhere(std::move(where));
    m_pager->first();
    pageChanged();
}

// The current row stays the same, so unlike pageChanged() this leaves scroll bar and buttons alone
// and does not emit currentChanged().
void BrowseWindow::repaintRows()
{
    m_model->pageChanged();
    if (const int row = m_pager->current(); row >= 0)
        m_list->selectRow(row);
}

// Needs at least one tab, as the first one gives the key. It only prepares the order and moves the
// pager nowhere: opened() does that for a window about to start.
void BrowseWindow::setTabs(std::vector<BrowseTab> tabs)
{
    m_tabs = std::move(tabs);
    // Removing and adding tabs changes the bar's current index, which would call setTab() while
    // the bar is half built.
    m_tabBar->blockSignals(true);
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(0);
    for (const BrowseTab& t : m_tabs)
        m_tabBar->addTab(pick(language(), t.english, t.french));
    m_tabBar->setVisible(m_tabs.size() > 1);
    m_tabBar->blockSignals(false);
    m_tab = 0;
    m_pager->setKey(m_tabs.front().key, m_tabs.front().fixed);
}

void BrowseWindow::opened()
{
    // Tab captions and headers in the language the window took.
    for (int i = 0; i < m_tabBar->count(); ++i)
        m_tabBar->setTabText(i, pick(language(), m_tabs[i].english, m_tabs[i].french));
    m_model->setColumns(m_model->columns(), language());
    // The page size comes before the first read, so that the read can fill the page.
    fitPage();
    if (m_startLocator.isEmpty())
        first();
    else
        locate(m_startLocator);
    updateButtons();
    m_list->setFocus();
}

// The request and the form decide which buttons show, the rows decide which are enabled. Insert is
// not disabled on an empty list, since it needs no current row.
void BrowseWindow::updateButtons()
{
    m_select->setVisible(m_request == Request::Select || m_selectAlways);
    const bool form = hasForm() && m_request != Request::View;
    m_insert->setVisible(form);
    m_change->setVisible(form);
    m_delete->setVisible(form);
    const bool any = !m_pager->empty();
    m_select->setEnabled(any);
    m_change->setEnabled(any);
    m_delete->setEnabled(any);
}

// The one place that brings the widgets in line with the pager. The model goes first, because its
// reset would undo a selection made earlier.
void BrowseWindow::pageChanged()
{
    m_model->pageChanged();
    if (const int row = m_pager->current(); row >= 0)
        m_list->selectRow(row);
    m_scroll->blockSignals(true);
    // The start is tested first, so a page that is both start and end of the file shows 0.
    m_scroll->setValue(m_pager->atStart() ? 0 : m_pager->atEnd() ? 2 : 1);
    m_scroll->blockSignals(false);
    updateButtons();
    emit currentChanged();
}

// Counts whole rows only: a viewport of 320 pixels with rows of 30 gives 10. Until the window is
// visible its height is no measure, and the page size stays as it was. The minimum of 1 keeps the
// division from failing on a zero row height.
void BrowseWindow::fitPage()
{
    const int rowHeight = std::max(m_list->verticalHeader()->defaultSectionSize(), 1);
    const int height = m_list->viewport()->height();
    if (isVisible() && height > rowHeight)
        m_pager->setPageSize(height / rowHeight);
}

// This move and the ones after it follow one pattern: the pager first, then pageChanged(), which
// reads the pager's new state.
void BrowseWindow::first()
{
    m_pager->first();
    pageChanged();
}

void BrowseWindow::last()
{
    m_pager->last();
    pageChanged();
}

void BrowseWindow::pageUp()
{
    m_pager->pageUp();
    pageChanged();
}

void BrowseWindow::pageDown()
{
    m_pager->pageDown();
    pageChanged();
}

void BrowseWindow::up()
{
    m_pager->up();
    pageChanged();
}

void BrowseWindow::down()
{
    m_pager->down();
    pageChanged();
}

// Called both by the tab bar and by code. A number outside the tabs is ignored, which covers the
// -1 of a bar without tabs.
void BrowseWindow::setTab(int tab)
{
    if (tab < 0 || tab >= static_cast<int>(m_tabs.size()))
        return;
    m_tab = tab;
    // When code asked for the tab, the bar follows with its signals blocked, or it would call this
    // method again.
    if (m_tabBar->currentIndex() != tab) {
        m_tabBar->blockSignals(true);
        m_tabBar->setCurrentIndex(tab);
        m_tabBar->blockSignals(false);
    }
    // The new order starts on the row that was current.
    const std::optional<Row> current =
        m_pager->currentRow() ? std::optional<Row>(*m_pager->currentRow()) : std::nullopt;
    // The row was copied above because currentRow() is only a pointer and the pager changes its
    // order here.
    m_pager->setKey(m_tabs[tab].key, m_tabs[tab].fixed);
    // The old text belonged to another key's field. clear() does not emit textEdited, so no search
    // starts.
    m_locator->clear();
    if (current)
        m_pager->positionOn(*current);
    else
        m_pager->first();
    pageChanged();
}

void BrowseWindow::locate(const QString& text)
{
    // Text typed in the list, or given by startAt(), is put in the field here. Text typed in the
    // field itself is already there, and setting it again would move the cursor to the end.
    // setText() does not emit textEdited, so this does not call itself.
    if (m_locator->text() != text)
        m_locator->setText(text);
    if (text.isEmpty()) {
        first();
        return;
    }
    const TableInfo& t = *m_dictionary.catalogue().file(m_label)->table;
    const KeyInfo& k = t.keys.at(m_tabs[m_tab].key);
    // The locator searches the component after the fixed ones: with one fixed value of a
    // three-part key that is component 1. When the tab fixes the whole key, nothing is left to
    // search and the list stays.
    const size_t at = m_tabs[m_tab].fixed.size();
    if (at >= k.fields.size())
        return;
    const FieldInfo& f = t.fields[k.fields[at]];
    // Only the locator's own value is passed; the fixed ones went to the pager with setKey(). For
    // a numeric field "12" becomes 12, and text that is no number becomes 0.
    if (f.isText())
        m_pager->locate({text});
    else
        m_pager->locate({std::int64_t{text.toLongLong()}});
    pageChanged();
}

void BrowseWindow::refresh()
{
    m_pager->reload();
    pageChanged();
}

// Enter, the toolbar and a button shown for every request can all call this, so the request is
// checked here. For other requests it does nothing unless a subclass overrides it.
void BrowseWindow::selectCurrent()
{
    if (m_request != Request::Select || !m_pager->currentRow())
        return;
    // A copy, so that selected() does not depend on what the pager holds later.
    m_selected = *m_pager->currentRow();
    finish(Response::Completed);
}

void BrowseWindow::closeBrowse()
{
    finish(m_request == Request::Select ? Response::Cancelled : Response::Completed);
}

void BrowseWindow::escape()
{
    finish(Response::Cancelled);
}

// The flag and the response are set before the signal and the close: listeners may read
// response(), and closeEvent() must find the flag set or it would emit finished() again.
void BrowseWindow::finish(Response response)
{
    if (m_finishing)
        return;
    m_finishing = true;
    m_response = response;
    emit finished(response);
    closeWindow();
}

void BrowseWindow::closeEvent(QCloseEvent* event)
{
    // The form it called shares its files: it closes first, or the browse stays.
    if (m_called) {
        m_called->closeWindow();
        // m_called turns null if closing deleted the form, so it is tested again. A form still
        // visible refused to close.
        if (m_called && m_called->isVisible()) {
            event->ignore();
            return;
        }
    }
    // The window's close box: as the Close button.
    if (!m_finishing) {
        // The same steps as finish(), without closeWindow() because the close is already under
        // way.
        m_finishing = true;
        m_response = m_request == Request::Select ? Response::Cancelled : Response::Completed;
        emit finished(m_response);
    }
    Window::closeEvent(event);
}

// Keys and toolbar reach these three methods even when the buttons are hidden, so each repeats the
// check for a form and a request that allows changes.
void BrowseWindow::insertRecord()
{
    if (hasForm() && m_request != Request::View)
        callForm(Request::Insert, nullptr);
}

void BrowseWindow::changeRecord()
{
    if (hasForm() && m_request != Request::View && m_pager->currentRow())
        callForm(Request::Change, m_pager->currentRow());
}

void BrowseWindow::deleteRecord()
{
    if (hasForm() && m_request != Request::View && m_pager->currentRow())
        callForm(Request::Delete, m_pager->currentRow());
}

// Reached only if a subclass answers true from hasForm(), so the two are overridden together.
void BrowseWindow::callForm(Request, const Row*) {}

void BrowseWindow::openCalledWindow(Window* window)
{
    m_called = window;
    QWidget* p = parentWidget();
    // Climbs from the parent to the MDI area, if there is one. Without it, as inside the dialog of
    // runModal(), the form becomes a window of its own owned by this browse.
    while (p && !qobject_cast<QMdiArea*>(p))
        p = p->parentWidget();
    if (auto* area = qobject_cast<QMdiArea*>(p)) {
        showChildWindow(*area, *window);
    } else {
        // Changing the parent hides a widget, so show() has to come after it.
        window->setParent(this, Qt::Window);
        window->open();
        window->show();
    }
    focusFirstControl(window);
}

void BrowseWindow::formFinished(Response response, std::int64_t rowid)
{
    // A form that did not complete names no record to go to, so the page is only read again.
    if (response != Response::Completed) {
        refresh();
        return;
    }
    // Show the record the form wrote, or the neighbourhood of the one it deleted.
    if (auto row = m_dictionary.readRowid(m_label, rowid, true))
        m_pager->positionOn(*row);
    else
        m_pager->reload();
    pageChanged();
}

// True means the button was handled here, even if the action found nothing to do. Help goes on to
// the base class.
bool BrowseWindow::toolbar(ToolbarButton button)
{
    switch (button) {
    case ToolbarButton::Top:
        first();
        return true;
    case ToolbarButton::PageUp:
        pageUp();
        return true;
    case ToolbarButton::Up:
        up();
        return true;
    case ToolbarButton::Locate:
        m_locator->setFocus();
        return true;
    case ToolbarButton::Down:
        down();
        return true;
    case ToolbarButton::PageDown:
        pageDown();
        return true;
    case ToolbarButton::Bottom:
        last();
        return true;
    case ToolbarButton::Select:
        selectCurrent();
        return true;
    case ToolbarButton::Insert:
        insertRecord();
        return true;
    case ToolbarButton::Change:
        changeRecord();
        return true;
    case ToolbarButton::Delete:
        deleteRecord();
        return true;
    case ToolbarButton::History:
        return false;
    case ToolbarButton::Help:
        break;
    }
    return Window::toolbar(button);
}

// Escape pressed in the locator or on a button comes up to here, as those controls leave it
// unused; in the list eventFilter() takes it first.
void BrowseWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        escape();
        event->accept();
        return;
    }
    Window::keyPressEvent(event);
}

// Returning true keeps the event from the view, whose own handling would move only within the page
// it knows. A subclass sees each key of the list first through listKey().
bool BrowseWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (listKey(key))
            return true;
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Up:
            up();
            return true;
        case Qt::Key_Down:
            down();
            return true;
        case Qt::Key_PageUp:
            ctrl ? first() : pageUp();
            return true;
        case Qt::Key_PageDown:
            ctrl ? last() : pageDown();
            return true;
        case Qt::Key_Home:
            first();
            return true;
        case Qt::Key_End:
            last();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_request == Request::Select)
                selectCurrent();
            else
                changeRecord();
            return true;
        case Qt::Key_Insert:
            insertRecord();
            return true;
        case Qt::Key_Delete:
            deleteRecord();
            return true;
        case Qt::Key_Escape:
            escape();
            return true;
        case Qt::Key_Backspace:
            // Drops the last character, "SMI" to "SM". On an empty locator nothing is dropped, and
            // locate() goes to the first row.
            locate(m_locator->text().chopped(std::min<qsizetype>(1, m_locator->text().size())));
            return true;
        default:
            // Typing in the list goes to the locator.
            if (!key->text().isEmpty() && key->text().front().isPrint() && !ctrl) {
                locate(m_locator->text() + key->text());
                return true;
            }
            break;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::Wheel) {
        // One notch of the wheel is 120 units and moves three rows: a delta of 240 gives 2 steps
        // and 6 rows up. The pager is moved directly, so the widgets are brought up to date once
        // after the loop and not for each row.
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        for (int i = 0; i < std::abs(steps) * 3; ++i)
            steps > 0 ? m_pager->up() : m_pager->down();
        pageChanged();
        return true;
    }
    return Window::eventFilter(watched, event);
}

void BrowseWindow::resizeEvent(QResizeEvent* event)
{
    Window::resizeEvent(event);
    const int before = m_pager->pageSize();
    fitPage();
    // The rows are read again only when another number of them fits, not at every pixel of a
    // resize.
    if (m_pager->pageSize() != before && !m_pager->empty()) {
        m_pager->reload();
        pageChanged();
    }
}

Response runModal(BrowseWindow* browse, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(browse->procedure() + QStringLiteral("Dialog"));
    // The response is read after the browse has closed, so closing must not delete it.
    browse->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browse);
    browse->open();
    dialog.setWindowTitle(browse->windowTitle());
    dialog.resize(480, 420);
    // The browse answers Escape itself.
    QObject::connect(browse, &BrowseWindow::finished, &dialog, [&dialog] { dialog.accept(); });
    dialog.exec();
    // Closing the dialog by its own close box ends exec() without the browse having answered;
    // escape() makes that a cancel.
    if (browse->response() == Response::None)
        browse->escape();
    layout->removeWidget(browse);
    // The dialog would delete its children when it leaves scope. Without a parent the browse
    // survives, and the caller owns it.
    browse->setParent(nullptr);
    return browse->response();
}

} // namespace qb
