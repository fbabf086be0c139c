/*
 * Shows a help collection in a window of its own: contents, index and search on the left, the page
 * on the right. forHelpFile() finds the collection, opens the engine on a working copy and keeps
 * one viewer per help file in a map. The constructor then gathers the topics, picks the home page,
 * builds the widgets and labels them in the help file's language. Requests for a page from the
 * tabs, the home button or showTopic() meet in openUrl(), and the browser's sourceChanged signal
 * brings the contents tree back in step. The search engine is created late, and two flags set by
 * its signals tell waitForIndex() whether it still has to wait.
 */
#include "platform/help/HelpViewer.h"

#include "platform/help/HelpBrowser.h"
#include "platform/help/HelpCollection.h"
#include "platform/ui/GeometryStore.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qb {

namespace {

QString& helpDir()
{
    // A static inside the function exists from the first call on, whatever the order in which
    // other static objects are built.
    static QString dir;
    return dir;
}

// Viewers by help file; a viewer that was deleted drops out by itself.
QHash<QString, QPointer<HelpViewer>>& viewers()
{
    static QHash<QString, QPointer<HelpViewer>> map;
    return map;
}

// Callers spell help file names in any case.
QString findCollection(const QString& base)
{
    // The exact spelling is tried first, so the folder is listed only when the case differs.
    const QString wanted = base + QStringLiteral(".qhc");
    const QDir dir(helpDirectory());
    if (dir.exists(wanted))
        return dir.filePath(wanted);
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

// Time allowed for building the search index of a few topics, and for one search.
constexpr int kSearchWaitMs = 30000;

// The English text is read as Latin-1 and the French one as UTF-16, so accented letters belong in
// a u"" literal.
QString pick(bool french, const char* english, const char16_t* inFrench)
{
    return french ? QString::fromUtf16(inFrench) : QString::fromLatin1(english);
}

} // namespace

void setHelpDirectory(const QString& dir)
{
    // Viewers already made stay as they are. Their keys hold the old folder, so later calls look
    // up and create viewers for the new one.
    helpDir() = dir;
}

QString helpDirectory()
{
    return helpDir();
}

HelpViewer* HelpViewer::forHelpFile(const QString& helpFile, QString* error)
{
    const QString base = QFileInfo(helpFile).completeBaseName();
    // Lower case makes spellings share a viewer: "QBHelp08.chm" and "qbhelp08.CHM" both end in
    // "qbhelp08". The folder is part of the key, so equal names in two folders stay apart.
    const QString key = QDir(helpDirectory()).filePath(base.toLower());
    // The entry of a deleted viewer holds a null pointer, fails this test and leads to a new
    // viewer below.
    if (HelpViewer* v = viewers().value(key))
        return v;

    // Fills in the error text if the caller asked for one, and returns the null that each failing
    // path hands back.
    auto fail = [error](const QString& text) -> HelpViewer* {
        if (error)
            *error = text;
        return nullptr;
    };
    if (base.isEmpty())
        return fail(QStringLiteral("No help file was named."));
    const QString shipped = findCollection(base);
    if (shipped.isEmpty())
        return fail(QStringLiteral("The help collection %1 was not found.")
                        .arg(QDir(helpDirectory()).filePath(base + QStringLiteral(".qhc"))));

    // Equal to the shipped path when no copy could be made; the engine must then not write, as the
    // shipped folder may be read-only or shared.
    const QString collection = workingCollection(shipped);
    auto* engine = new QHelpEngine(collection);
    engine->setReadOnly(collection == shipped);
    engine->setUsesFilterEngine(true);
    // A collection can open without error and still have no documentation registered, which would
    // give an empty window; both cases count as failure.
    if (!engine->setupData() || engine->registeredDocumentations().isEmpty()) {
        // The text is fetched before the engine is deleted. The engine has no parent yet, so this
        // path has to delete it itself.
        const QString reason = engine->error();
        delete engine;
        return fail(QStringLiteral("The help collection %1 could not be opened.%2")
                        .arg(shipped, reason.isEmpty() ? QString() : u' ' + reason));
    }
    // The first registered documentation decides the language for the whole window. Any value
    // other than "fr", or none, gives English.
    const QString ns = engine->registeredDocumentations().constFirst();
    const bool french =
        QHelpEngineCore::metaData(engine->documentationFileName(ns), QStringLiteral("language"))
            .toString() == QLatin1String("fr");

    auto* viewer = new HelpViewer(engine, french);
    viewer->setObjectName(QStringLiteral("HelpViewer_") + base);
    // Replaces the null entry that a deleted viewer may have left under the same key.
    viewers().insert(key, viewer);
    // Top-level windows have no parent to delete them; they go before the application does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer, &QObject::deleteLater);
    return viewer;
}

void HelpViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // The window is hidden, not deleted, as no delete-on-close attribute is set here; the next
        // request finds it in the map with its page still loaded.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

HelpViewer::HelpViewer(QHelpEngine* engine, bool french)
    : QWidget(nullptr, Qt::Window), m_engine(engine), m_french(french)
{
    // Only topics with the extension "htm" are listed, and topicUrl() searches this list alone, so
    // showTopic() cannot reach other files.
    for (const QString& ns : m_engine->registeredDocumentations())
        m_topics += m_engine->files(ns, QString(), QStringLiteral("htm"));
    // The collection may name a home page that is missing or not found in its files. The first
    // topic takes its place, and with no topics at all the home stays empty.
    m_home = QUrl(m_engine->customValue(QStringLiteral("defaultHomepage")).toString());
    if (!m_home.isValid() || m_engine->findFile(m_home).isEmpty())
        m_home = m_topics.isEmpty() ? QUrl() : m_topics.constFirst();

    // Order matters: retext() writes into widgets that buildUi() creates.
    buildUi();
    retext();
    resize(900, 640);
    // Made a child last, so that it outlives the views of its models when the window goes.
    m_engine->setParent(this);
}

// Nothing is released by hand: the widgets and the engine are children of the window, and the
// map's QPointer turns null by itself.
HelpViewer::~HelpViewer() = default;

// Creates the widgets without their texts, which retext() adds. The tabs must stay in the order
// contents, index, search, because retext() and the show functions address them as 0, 1 and 2.
void HelpViewer::buildUi()
{
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("helpBack"));
    m_back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    m_back->setShortcut(QKeySequence::Back);
    m_forward = new QToolButton(this);
    m_forward->setObjectName(QStringLiteral("helpForward"));
    m_forward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    m_forward->setShortcut(QKeySequence::Forward);
    m_homeButton = new QToolButton(this);
    m_homeButton->setObjectName(QStringLiteral("helpHome"));
    m_homeButton->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    for (QToolButton* b : {m_back, m_forward, m_homeButton})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // There is no history yet; the browser's availability signals below switch these buttons from
    // here on.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(m_homeButton);
    buttons->addStretch();

    m_browser = new HelpBrowser(m_engine, this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_homeButton, &QToolButton::clicked, this, &HelpViewer::showHome);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);

    QHelpContentWidget* contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("helpContents"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpViewer::openUrl);
    // The contents and the index are read on threads of their own and may come after the page.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        // When a page was opened before the contents arrived, the earlier sync found no entry for
        // it, so it is repeated here.
        m_engine->contentWidget()->expandAll();
        syncContents();
    });
    // This signal also comes for back, forward and links inside a page, which do not pass through
    // openUrl().
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::syncContents);

    QWidget* indexPage = buildIndexPage();
    QWidget* searchPage = buildSearchPage();

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("helpTabs"));
    m_tabs->addTab(contents, QString());
    m_tabs->addTab(indexPage, QString());
    m_tabs->addTab(searchPage, QString());
    connect(m_tabs, &QTabWidget::currentChanged, this, [this, searchPage](int at) {
        // Choosing the search tab is enough to create the engine, so that indexing can begin while
        // the user types.
        if (m_tabs->widget(at) == searchPage)
            searchEngine();
    });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    // Only the page grows with the window. The starting widths, 260 and 640, add up to the 900 set
    // in the constructor.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
}

QWidget* HelpViewer::buildIndexPage()
{
    auto* indexPage = new QWidget(this);
    m_indexFilter = new QLineEdit(indexPage);
    m_indexFilter->setObjectName(QStringLiteral("helpIndexFilter"));
    m_indexFilter->setClearButtonEnabled(true);
    QHelpIndexWidget* index = m_engine->indexWidget();
    index->setObjectName(QStringLiteral("helpIndex"));
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(m_indexFilter);
    indexLayout->addWidget(index);
    connect(m_indexFilter, &QLineEdit::textChanged, this, &HelpViewer::applyIndexFilter);
    // A keyword typed or passed to showIndex() before the index was loaded had nothing to filter,
    // so the filter is applied again once the index is there.
    connect(m_engine->indexModel(), &QHelpIndexModel::indexCreated, this,
            &HelpViewer::applyIndexFilter);
    // Return in the filter opens the current entry: one linked topic arrives at documentActivated,
    // several at documentsActivated, which asks the user to choose.
    connect(m_indexFilter, &QLineEdit::returnPressed, index,
            &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link) { openUrl(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& links, const QString& keyword) {
                QStringList titles;
                for (const QHelpLink& l : links)
                    titles += l.title;
                // Stays false when the user cancels the dialog, and the page shown is then left
                // alone.
                bool ok = false;
                const QString chosen = QInputDialog::getItem(
                    this, keyword, pick(m_french, "Choose a topic:", u"Choisissez une rubrique :"),
                    titles, 0, false, &ok);
                if (ok)
                    openUrl(links.at(titles.indexOf(chosen)).url);
            });
    return indexPage;
}

void HelpViewer::applyIndexFilter()
{
    const QString text = m_indexFilter->text();
    // Without a star the text is a plain filter: "data" goes in with an empty wildcard. With one,
    // as in "data*path", the same text is also passed as the wildcard pattern. Empty text brings
    // back the full list.
    m_engine->indexWidget()->filterIndices(text, text.contains(u'*') ? text : QString());
}

QWidget* HelpViewer::buildSearchPage()
{
    // Our own search panel rather than the toolkit's: its texts are in the help file's
    // language, not in whatever language the program's translators hold at the moment.
    auto* searchPage = new QWidget(this);
    m_searchInput = new QLineEdit(searchPage);
    m_searchInput->setObjectName(QStringLiteral("helpSearchInput"));
    m_searchInput->setClearButtonEnabled(true);
    m_searchButton = new QPushButton(searchPage);
    m_searchButton->setObjectName(QStringLiteral("helpSearchButton"));
    m_searchStatus = new QLabel(searchPage);
    m_searchStatus->setObjectName(QStringLiteral("helpSearchStatus"));
    m_searchStatus->setWordWrap(true);
    m_searchResults = new QListWidget(searchPage);
    m_searchResults->setObjectName(QStringLiteral("helpSearchResults"));
    auto* queryRow = new QHBoxLayout;
    queryRow->addWidget(m_searchInput, 1);
    queryRow->addWidget(m_searchButton);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addLayout(queryRow);
    searchLayout->addWidget(m_searchStatus);
    searchLayout->addWidget(m_searchResults, 1);
    connect(m_searchInput, &QLineEdit::returnPressed, this, &HelpViewer::startSearch);
    connect(m_searchButton, &QPushButton::clicked, this, &HelpViewer::startSearch);
    connect(m_searchResults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openUrl(item->data(Qt::UserRole).toUrl()); });
    connect(m_searchResults, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openUrl(item->data(Qt::UserRole).toUrl()); });

    return searchPage;
}

QHelpSearchEngine* HelpViewer::searchEngine()
{
    // Made on first use: the engine starts building the search index as soon as it exists, and
    // most readers never search.
    if (m_searchEngine)
        return m_searchEngine;
    m_searchEngine = m_engine->searchEngine();
    // A search before the index is complete would miss topics.
    connect(m_searchEngine, &QHelpSearchEngine::indexingStarted, this, [this] {
        // Read by waitForIndex(), which must not ask for a second indexing run while one is under
        // way.
        m_indexing = true;
        m_searchInput->setEnabled(false);
        m_searchButton->setEnabled(false);
        m_searchStatus->setText(
            pick(m_french, "Preparing the search...", u"Préparation de la recherche..."));
    });
    connect(m_searchEngine, &QHelpSearchEngine::indexingFinished, this, [this] {
        m_indexing = false;
        // Not reset afterwards, so later calls of waitForIndex() return at once.
        m_indexed = true;
        m_searchInput->setEnabled(true);
        m_searchButton->setEnabled(true);
        m_searchStatus->clear();
    });
    // Searches started by search() end here as well, so their results also appear in the panel.
    connect(m_searchEngine, &QHelpSearchEngine::searchingFinished, this, &HelpViewer::showResults);
    return m_searchEngine;
}

void HelpViewer::startSearch()
{
    // Blank input starts no search and leaves the earlier results in place.
    const QString words = m_searchInput->text().trimmed();
    if (!words.isEmpty())
        searchEngine()->search(words);
}

void HelpViewer::showResults()
{
    m_searchResults->clear();
    QHelpSearchEngine* engine = searchEngine();
    // The range runs from 0 up to the result count, so the whole result list is fetched at once.
    const QList<QHelpSearchResult> results = engine->searchResults(0, engine->searchResultCount());
    for (const QHelpSearchResult& r : results) {
        // Giving the list as parent appends the item and hands over its ownership. The URL travels
        // in the item's user data, where the click and activation handlers read it.
        auto* item = new QListWidgetItem(r.title(), m_searchResults);
        item->setData(Qt::UserRole, r.url());
    }
    if (results.isEmpty())
        m_searchStatus->setText(pick(m_french, "No topic holds these words.",
                                     u"Aucune rubrique ne contient ces mots."));
    else
        m_searchStatus->setText(
            pick(m_french, "Topics found: %1", u"Rubriques trouvées : %1").arg(results.size()));
}

void HelpViewer::retext()
{
    // The collection can name its own window title; a general word for help stands in when it does
    // not.
    const QString title = m_engine->customValue(QStringLiteral("WindowTitle")).toString();
    setWindowTitle(title.isEmpty() ? pick(m_french, "Help", u"Aide") : title);
    m_back->setText(pick(m_french, "Back", u"Précédent"));
    m_forward->setText(pick(m_french, "Forward", u"Suivant"));
    m_homeButton->setText(pick(m_french, "Home", u"Accueil"));
    m_indexFilter->setPlaceholderText(pick(m_french, "Look for", u"Chercher"));
    m_tabs->setTabText(0, pick(m_french, "Contents", u"Contenu"));
    m_tabs->setTabText(1, pick(m_french, "Index", u"Index"));
    m_tabs->setTabText(2, pick(m_french, "Search", u"Recherche"));
    m_searchButton->setText(pick(m_french, "Search", u"Rechercher"));
}

// Finds the page for a topic, ignoring any fragment: "overview.htm#print" is compared as
// "overview.htm". The first topic with that file name wins. A name given with a folder matches
// nothing, because only the file name of each URL is compared.
QUrl HelpViewer::topicUrl(const QString& topic) const
{
    // Topic names come from the program's windows; match them as file names, any case.
    const QString name = QUrl(topic).path();
    for (const QUrl& url : m_topics) {
        if (url.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return url;
    }
    return {};
}

bool HelpViewer::showTopic(const QString& topic)
{
    QUrl url = topicUrl(topic);
    if (url.isEmpty())
        return false;
    // topicUrl() returns the page alone, so the place inside it, such as "print" in
    // "Overview.htm#print", is put back before opening.
    url.setFragment(QUrl(topic).fragment());
    openUrl(url);
    present();
    return true;
}

void HelpViewer::showContents()
{
    // Loads the home page only if no page was shown yet, so the window neither opens blank nor
    // loses the reader's place.
    ensurePage();
    m_tabs->setCurrentIndex(0);
    present();
    m_engine->contentWidget()->setFocus();
}

void HelpViewer::showIndex(const QString& keyword)
{
    ensurePage();
    m_tabs->setCurrentIndex(1);
    // The change of text triggers applyIndexFilter(). An empty keyword clears the filter left by
    // an earlier call.
    m_indexFilter->setText(keyword);
    present();
    m_indexFilter->setFocus();
}

void HelpViewer::showSearch()
{
    ensurePage();
    m_tabs->setCurrentIndex(2);
    // If the tab change has already created the engine, this just returns it.
    searchEngine();
    present();
    m_searchInput->setFocus();
}

QString HelpViewer::currentTopic() const
{
    // Folder and fragment are dropped, so a page reached through an anchor gives the same name as
    // the page itself.
    return m_browser->source().fileName();
}

// Blocks the caller but runs nested event loops, so the window keeps handling events meanwhile.
// The index and the search may each take up to 30 seconds. An empty list can mean no hits or a
// timeout.
QStringList HelpViewer::search(const QString& words)
{
    QStringList found;
    if (!waitForIndex())
        return found;
    QHelpSearchEngine* engine = searchEngine();
    QEventLoop loop;
    bool done = false;
    // The loop is the context object, so the connection ends with it and the captured local
    // variables are not touched after this function returns.
    connect(engine, &QHelpSearchEngine::searchingFinished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(kSearchWaitMs, &loop, &QEventLoop::quit);
    engine->search(words);
    // If the search finished during the call above, its quit() came before the loop ran and would
    // be lost; entering the loop would then wait for the timer.
    if (!done)
        loop.exec();
    if (!done)
        return found;
    for (const QHelpSearchResult& r : engine->searchResults(0, engine->searchResultCount())) {
        // Several hits can share a file name; it is listed once, at the position of its first hit.
        const QString name = r.url().fileName();
        if (!found.contains(name))
            found += name;
    }
    return found;
}

void HelpViewer::openUrl(const QUrl& url)
{
    // A click and an activation of the same result come as two requests.
    if (url != m_browser->source())
        m_browser->setSource(url);
}

void HelpViewer::syncContents()
{
    // Keeps the contents on the page shown, whichever way it was reached.
    QUrl url = m_browser->source();
    // The tree is searched for the page as a whole, so a jump to an anchor still selects the
    // page's entry.
    url.setFragment(QString());
    QHelpContentWidget* contents = m_engine->contentWidget();
    // An invalid index means that the contents do not list the page or are not loaded yet; the
    // selection then stays where it was.
    const QModelIndex at = contents->indexOf(url);
    if (at.isValid())
        contents->setCurrentIndex(at);
}

void HelpViewer::showHome()
{
    // Empty when the collection offers neither a valid home page nor a topic.
    if (!m_home.isEmpty())
        openUrl(m_home);
}

void HelpViewer::ensurePage()
{
    if (m_browser->source().isEmpty())
        showHome();
}

void HelpViewer::present()
{
    // Done only before a hidden window appears, so one already in view is not repositioned by a
    // new request.
    if (!isVisible())
        keepOnScreen(this);
    // A minimized window still counts as visible and show() would not restore it.
    if (isMinimized())
        showNormal();
    else
        show();
    // Raising puts the window above the others; activating it asks for the keyboard focus that the
    // callers then give to a widget.
    raise();
    activateWindow();
}

// Returns true once the index is complete, and false if that takes longer than kSearchWaitMs; a
// later call may then wait again.
bool HelpViewer::waitForIndex()
{
    if (m_indexed)
        return true;
    // Creating the engine connects the handler that sets m_indexed before the loop's quit is
    // connected below. Slots run in the order of connection, so the flag is already set when the
    // loop ends.
    QHelpSearchEngine* engine = searchEngine();
    QEventLoop loop;
    connect(engine, &QHelpSearchEngine::indexingFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kSearchWaitMs, &loop, &QEventLoop::quit);
    if (!m_indexing)
        engine->scheduleIndexDocumentation(); // at most once while one is pending
    loop.exec();
    return m_indexed;
}

} // namespace qb
