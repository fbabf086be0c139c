#pragma once

#include "platform/store/Dictionary.h"
#include "platform/ui/KeyPager.h"
#include "platform/ui/Request.h"
#include "platform/ui/Window.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabBar;
class QTableView;

namespace qb {

// A column of a browse list: a field of the file, its header and width in characters.
struct BrowseColumn {
    int field;
    const char16_t* english;
    const char16_t* french;
    int widthChars;
    std::function<QString(const FieldValue&)> format = {}; // default: the value as text
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A column made from the whole row (field -1): its text and icon.
    std::function<QString(const Row&)> rowText = {};
    std::function<QIcon(const Row&)> rowIcon = {};
};

// One order of a browse: a key, its leading components held equal, and the key component that
// its locator searches (the first one after the fixed ones).
struct BrowseTab {
    const char16_t* english;
    const char16_t* french;
    int key;
    std::vector<FieldValue> fixed = {};
};

// The rows of the current page for the list view.
class BrowseModel : public QAbstractTableModel {
    Q_OBJECT
public:
    BrowseModel(KeyPager& pager, QObject* parent = nullptr);
    void setColumns(std::vector<BrowseColumn> columns, Language language);
    void pageChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    const std::vector<BrowseColumn>& columns() const { return m_columns; }

private:
    KeyPager& m_pager;
    std::vector<BrowseColumn> m_columns;
    Language m_language = Language::English;
};

// The base of every browse: a list in the order of one key, other keys as tabs, a locator, the
// Select / Insert / Change / Delete buttons and the toolbar's navigation. The list reads pages
// of rows by key, so a list of a million rows opens as fast as one of ten.
class BrowseWindow : public Window {
    Q_OBJECT
public:
    BrowseWindow(QString procedure, QString helpTopic, Dictionary& dictionary, QString fileLabel,
                 Request request, QWidget* parent = nullptr);
    ~BrowseWindow() override;

    Request request() const { return m_request; }
    Response response() const { return m_response; }
    // The row chosen with Select.
    const std::optional<Row>& selected() const { return m_selected; }
    const Row* currentRow() const { return m_pager->currentRow(); }
    KeyPager& pager() { return *m_pager; }
    int currentTab() const { return m_tab; }

    // Navigation, as the keys and the toolbar do it.
    void first();
    void last();
    void pageUp();
    void pageDown();
    void up();
    void down();
    void setTab(int tab);
    // The locator: the first row whose locator field starts at or after the text.
    void locate(const QString& text);
    void refresh();
    // The locator text the list starts at when the window opens.
    void startAt(const QString& locatorText) { m_startLocator = locatorText; }

    // The buttons. Select completes (select requests only); Close answers cancelled to a select
    // request and completed otherwise; Escape always answers cancelled.
    virtual void selectCurrent();
    void closeBrowse();
    void escape();
    void insertRecord();
    void changeRecord();
    void deleteRecord();

    bool toolbar(ToolbarButton button) override;

    QTableView* list() const { return m_list; }
    QLineEdit* locator() const { return m_locator; }

signals:
    void finished(Response response);
    // The highlighted row changed (or the page around it).
    void currentChanged();

protected:
    void setColumns(std::vector<BrowseColumn> columns);
    void setTabs(std::vector<BrowseTab> tabs);
    // A subclass with an update form calls it here and later reports with formFinished().
    virtual bool hasForm() const { return false; }
    virtual void callForm(Request request, const Row* row);
    void formFinished(Response response, std::int64_t rowid);
    // The Select button shows for every request, not only for select requests.
    void setSelectAlwaysShown(bool shown) { m_selectAlways = shown; }
    // A filter every order of the list obeys; the list is read again.
    void setWhere(std::vector<SqlCondition> where);
    // Repaints the rows without reading them again (a tag mark changed).
    void repaintRows();
    // Shows a window called by this one (its update form) beside it, in the same frame.
    void openCalledWindow(Window* window);

    void opened() override;
    std::span<const WindowText> baseTexts() const override;
    // A key pressed in the list, before the list's own keys; true when it was used.
    virtual bool listKey(QKeyEvent*) { return false; }
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    Dictionary& dictionary() { return m_dictionary; }
    const QString& fileLabel() const { return m_label; }

private:
    void finish(Response response);
    void pageChanged();
    void updateButtons();
    void fitPage();

    Dictionary& m_dictionary;
    QString m_label;
    Request m_request;
    Response m_response = Response::None;
    std::optional<Row> m_selected;
    std::unique_ptr<KeyPager> m_pager;
    std::vector<BrowseTab> m_tabs;
    int m_tab = 0;
    BrowseModel* m_model = nullptr;
    QTabBar* m_tabBar = nullptr;
    QLineEdit* m_locator = nullptr;
    QTableView* m_list = nullptr;
    QScrollBar* m_scroll = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
    bool m_finishing = false;
    QString m_startLocator;
    bool m_selectAlways = false;
    QPointer<Window> m_called; // the update form this browse has open
};

// Runs a browse as a modal selection window and returns its response.
Response runModal(BrowseWindow* browse, QWidget* parent);

} // namespace qb
