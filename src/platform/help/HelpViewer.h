#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QHelpSearchEngine;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace qb {

class HelpBrowser;

// Where help collections are: set once by the program (the share folder's "help" subfolder).
void setHelpDirectory(const QString& dir);
QString helpDirectory();

// One help file's window: contents, index and search tabs beside the page, with back, forward
// and home buttons. The help file keeps the program's name for it ("QBHelp08.chm",
// "QBAide08.chm"); the collection of the same base name (.qhc) in helpDirectory() is shown.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The viewer of a help file, created on first use and reused (one per help file); nullptr
    // with a reported error text when the collection cannot be opened.
    static HelpViewer* forHelpFile(const QString& helpFile, QString* error = nullptr);
    ~HelpViewer() override;

    // Each of these brings the window up.
    bool showTopic(const QString& topic); // "Overview.htm"; false when not in the collection
    void showContents();
    void showIndex(const QString& keyword = {});
    void showSearch();
    // File name of the page shown, e.g. "Datapath.htm"; empty before the first page.
    QString currentTopic() const;

    // The topics whose page holds the words, through the collection's full-text search; waits
    // for the search index when it is still being built.
    QStringList search(const QString& words);

protected:
    // Escape closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    HelpViewer(QHelpEngine* engine, bool french);

    void buildUi();
    QWidget* buildIndexPage();
    QWidget* buildSearchPage();
    void applyIndexFilter();
    void retext();
    void openUrl(const QUrl& url);
    void syncContents();
    QHelpSearchEngine* searchEngine();
    void startSearch();
    void showResults();
    void showHome();
    void ensurePage();
    void present();
    bool waitForIndex();
    QUrl topicUrl(const QString& topic) const;

    QHelpEngine* m_engine;
    QHelpSearchEngine* m_searchEngine = nullptr;
    bool m_french;
    QList<QUrl> m_topics;
    QUrl m_home;
    bool m_indexing = false;
    bool m_indexed = false;
    QTabWidget* m_tabs = nullptr;
    HelpBrowser* m_browser = nullptr;
    QLineEdit* m_indexFilter = nullptr;
    QLineEdit* m_searchInput = nullptr;
    QPushButton* m_searchButton = nullptr;
    QLabel* m_searchStatus = nullptr;
    QListWidget* m_searchResults = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QToolButton* m_homeButton = nullptr;
};

} // namespace qb
