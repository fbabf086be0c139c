/*
 * Carries a tagging run from opening to its result, whatever kind of record is tagged. The
 * operator and job are held in a process-wide set while the run lasts, so a second window for the
 * same pair is refused. On opening the old tags go, the derived class may set its own, and the
 * list is filtered; buttons, popup, clicks and the space bar then change tags through TagStore.
 * Continue asks produce() for a count, and finishRun() or closeEvent() releases the pair and
 * reports the count once, guarded by m_done.
 */
#include "core/tagging/TagWindow.h"

#include "core/data/JobCode.h"
#include "core/settings/Globals.h"
#include "platform/ui/ShowMessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <map>
#include <mutex>
#include <string_view>

namespace qb {

namespace {

struct TagButton {
    const char* name;
    const char* popup;
    // Holds a pointer to a member; a call through it still reaches an override, as with the
    // virtual untagAll().
    void (TagWindow::*action)();
};

// The list's popup menu: this row's tag, every row's, then the tag search; null a separator.
constexpr const char* kPopupItems[] = {"TagOne",   "UntagOne", "FlipOne", nullptr,   "TagAll",
                                       "UntagAll", "FlipAll",  nullptr,   "PrevTag", "NextTag"};

constexpr WindowText kTagTexts[] = {
    {"CONTINUE", u"&Continue", u"&Continuer"},
    {"CANCEL", u"Cancel", u"&Annuler"},
    {"TAG", u"&Tag", u"Choisi&r", u"Tag this item", u"Choisir cet élément"},
    {"UNTAG", u"&Untag", u"&Enlever", u"Untag this item", u"Enlever ce choix"},
    {"FLIP", u"&Flip", u"&Basculer", u"Flip the tag on this item",
     u"Basculer le choix de cet élément"},
    {"PREVTAG", u"&Prev Tag", u"Choix &Préc", u"Go to previous tagged item",
     u"Aller au choix précédent"},
    {"TAGALL", u"Tag &All", u"Tout C&hoisir", u"Tag all items", u"Choisir tous les éléments"},
    {"UNTAGALL", u"Unta&g All", u"Tout E&nlever", u"Untag all items", u"Enlever tous les choix"},
    {"FLIPALL", u"F&lip All", u"Tout Basc&uler", u"Flip the tags on all items",
     u"Basculer tous les choix"},
    {"NEXTTAG", u"&Next Tag", u"Choix &Suiv", u"Go to next tagged item", u"Aller au choix suivant"},
    {"SHOWTAGGED", u"Sho&w Tagged", u"Montrer Choix"},
    {"TagOne", u"&Tag", u"Choisi&r"},
    {"UntagOne", u"&Untag", u"&Enlever"},
    {"FlipOne", u"&Flip", u"&Basculer"},
    {"TagAll", u"Tag &All", u"Tout C&hoisir"},
    {"UntagAll", u"Unta&g All", u"Tout E&nlever"},
    {"FlipAll", u"F&lip All", u"Tout Basc&uler"},
    {"PrevTag", u"&Prev Tag", u"Choix &Préc"},
    {"NextTag", u"&Next Tag", u"Choix &Suiv"},
};

// The order decides the grid place, filled four to a column: UNTAGALL has index 5, so it lands in
// row 1, column 1. Every name in kPopupItems must occur here as a popup name, or the lookup in
// buildTagButtons() throws.
constexpr TagButton kButtons[] = {
    {"TAG", "TagOne", &TagWindow::tagOne},       {"UNTAG", "UntagOne", &TagWindow::untagOne},
    {"FLIP", "FlipOne", &TagWindow::flipOne},    {"PREVTAG", "PrevTag", &TagWindow::prevTag},
    {"TAGALL", "TagAll", &TagWindow::tagAll},    {"UNTAGALL", "UntagAll", &TagWindow::untagAll},
    {"FLIPALL", "FlipAll", &TagWindow::flipAll}, {"NEXTTAG", "NextTag", &TagWindow::nextTag},
};

std::mutex& runsMutex()
{
    static std::mutex m;
    return m;
}

std::set<std::pair<std::int32_t, int>>& runs()
{
    static std::set<std::pair<std::int32_t, int>> r;
    return r;
}

} // namespace

void showOperatorRequired()
{
    showMessage(ownMessage(G.Language, u"Operator Required",
                           u"Before you can proceed, you|must select an operator name.|See menu "
                           u"item  Browse -- Operators.",
                           u"Opérateur requis",
                           u"Avant de continuer,|vous devez choisir un nom d'opérateur.|Voir le "
                           u"point du menu Parcourir -- Opérateurs.",
                           MessageIcon::Exclamation));
}

// Inserting the pair both tests and reserves it, under one lock, so two callers cannot both
// succeed. The lock ends with the inner block, before the message waits for an answer; held
// longer, it would block endTagRun() in a window being closed meanwhile.
bool beginTagRun(std::int32_t user, int job)
{
    {
        std::lock_guard lock(runsMutex());
        if (runs().insert({user, job}).second)
            return true;
    }
    OwnMessage m = ownMessage(
        G.Language, u"Selection already open",
        u"The selection for %1 is already open in another window.", u"Sélection déjà ouverte",
        u"La sélection pour %1 est déjà ouverte dans une autre fenêtre.", MessageIcon::Exclamation);
    m.text = m.text.arg(jobTitle(job, G.Language));
    showMessage(m);
    return false;
}

void endTagRun(std::int32_t user, int job)
{
    std::lock_guard lock(runsMutex());
    runs().erase({user, job});
}

// The base class is initialised first and takes a reference to the dictionary, which stays valid
// because moving the unique_ptr does not move the object it owns. m_store refers into that object,
// so m_dict has to be declared before m_store.
TagWindow::TagWindow(QString procedure, std::unique_ptr<DataDictionary> dictionary,
                     QString fileLabel, int job, std::int32_t user)
    : BrowseWindow(std::move(procedure), QStringLiteral("Tagging.htm"), *dictionary,
                   std::move(fileLabel), Request::None),
      m_dict(std::move(dictionary)), m_store(m_dict->tagFile, user), m_job(job)
{
    if (auto* close = findChild<QPushButton*>(QStringLiteral("CLOSE")))
        close->hide();
    connect(list(), &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            flipOne();
    });
    connect(this, &BrowseWindow::currentChanged, this, [this] {
        showDetails(currentRow());
        updateTagButtons();
    });
}

// Covers a window destroyed without being closed. After a finished run the pair may already belong
// to a newer window, so it must not be erased again.
TagWindow::~TagWindow()
{
    if (!m_done)
        endTagRun(user(), m_job);
}

std::span<const WindowText> TagWindow::baseTexts() const
{
    return kTagTexts;
}

QString TagWindow::titleText() const
{
    const QString title = jobTitle(m_job, language());
    return language() == Language::French ? QStringLiteral("Sélectionner pour ") + title
                                          : QStringLiteral("Select for ") + title;
}

BrowseColumn TagWindow::tagColumn()
{
    BrowseColumn c{-1, u"", u"", 2};
    const QIcon check = style()->standardIcon(QStyle::SP_DialogApplyButton);
    // Looks the tag up in the file each time the icon is asked for, so a repaint is enough to show
    // a changed tag.
    c.rowIcon = [this, check](const Row& r) { return isTagged(r.rowid) ? check : QIcon(); };
    return c;
}

bool TagWindow::isTagged(std::int64_t id)
{
    return m_store.isTagged(m_job, static_cast<std::int32_t>(id));
}

void TagWindow::buildTagButtons(QLayout* where)
{
    auto* grid = new QGridLayout;
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("TAGPOPUP"));
    std::map<std::string_view, QPushButton*> byPopup;
    int i = 0;
    for (const TagButton& b : kButtons) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        grid->addWidget(button, i % 4, i / 4);
        const auto action = b.action;
        connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        m_tagButtons.push_back(button);
        byPopup[b.popup] = button;
        ++i;
    }
    for (const char* name : kPopupItems) {
        if (!name) {
            m_popup->addSeparator();
            continue;
        }
        QAction* item = m_popup->addAction(QString());
        item->setObjectName(QString::fromLatin1(name));
        // The item clicks its button instead of calling the action, so a disabled button also
        // makes the item do nothing.
        connect(item, &QAction::triggered, byPopup.at(name), &QPushButton::click);
    }
    m_show = new QPushButton(this);
    m_show->setObjectName(QStringLiteral("SHOWTAGGED"));
    grid->addWidget(m_show, 4, 0, 1, 2);
    connect(m_show, &QPushButton::clicked, this, &TagWindow::toggleShowTagged);
    auto* cont = new QPushButton(this);
    cont->setObjectName(QStringLiteral("CONTINUE"));
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("CANCEL"));
    grid->addWidget(cont, 5, 0);
    grid->addWidget(cancel, 5, 1);
    // Continue acts only when pressed, never when it merely receives the focus.
    connect(cont, &QPushButton::clicked, this, [this] { continueJob(); });
    connect(cancel, &QPushButton::clicked, this, &TagWindow::cancelJob);
    if (auto* box = qobject_cast<QBoxLayout*>(where))
        box->addLayout(grid);
    list()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->popup(list()->viewport()->mapToGlobal(p)); });
}

void TagWindow::opened()
{
    // Every run starts with no tags of its own.
    m_store.clearTags(m_job);
    // The derived class may tag here; it has to come after the clearing, which would wipe its tag,
    // and before the base class opens the list.
    startRun();
    applyFilter();
    BrowseWindow::opened();
    setCaption();
    showDetails(currentRow());
    updateTagButtons();
}

void TagWindow::applyFilter()
{
    std::vector<SqlCondition> where = jobFilter();
    if (m_showTagged) {
        // The outer table's rowid is written with its qualified name, so inside the subquery it
        // cannot be taken for the tag row's own. The two placeholders take operator and job in
        // that order.
        const std::string table = m_dict->qualified(fileLabel());
        const std::string tags = m_dict->qualified(m_dict->tagFile.label());
        where.push_back({"EXISTS (SELECT 1 FROM " + tags +
                             " t WHERE t.\"USR\"=? AND t.\"TBL\"=? AND t.\"PTR\"=" + table +
                             ".rowid)",
                         {std::int64_t{user()}, std::int64_t{m_job}}});
    }
    setWhere(std::move(where));
}

void TagWindow::setCaption()
{
    const QString caption = m_showTagged ? captionTagged() : captionAll();
    setWindowTitle(caption);
    if (parentWidget())
        parentWidget()->setWindowTitle(caption);
    const bool fr = language() == Language::French;
    if (m_show)
        m_show->setText(
            m_showTagged
                ? (fr ? QStringLiteral("&Montrer Tous") : QStringLiteral("Sho&w All"))
                : (fr ? QStringLiteral("&Montrer Choix") : QStringLiteral("Sho&w Tagged")));
}

// Show Tagged, Continue and Cancel are not in m_tagButtons and stay usable on an empty list, so an
// operator can leave a tagged-only view that holds nothing.
void TagWindow::updateTagButtons()
{
    const bool any = currentRow() != nullptr;
    for (QPushButton* b : m_tagButtons)
        b->setEnabled(any);
}

QLayout* TagWindow::buildAddressLines()
{
    auto* lines = new QVBoxLayout;
    for (int i = 0; i < 5; ++i) {
        m_lines[i] = new QLabel(this);
        m_lines[i]->setObjectName(QStringLiteral("ADDRESS%1").arg(i + 1));
        lines->addWidget(m_lines[i]);
    }
    return lines;
}

void TagWindow::showAddressLines(const QStringList& lines)
{
    // With three lines given, labels four and five are blanked, so nothing of the previous record
    // remains; lines beyond the fifth are ignored.
    for (int i = 0; i < 5; ++i)
        if (m_lines[i])
            m_lines[i]->setText(i < lines.size() ? lines[i] : QString());
}

QStringList TagWindow::addressLines() const
{
    QStringList l;
    for (QLabel* line : m_lines)
        l << (line ? line->text() : QString());
    return l;
}

// Only a plain space flips the tag and reports the key as taken; with a modifier it is left to the
// caller.
bool TagWindow::listKey(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        flipOne();
        return true;
    }
    return false;
}

void TagWindow::tagOne()
{
    if (const Row* r = currentRow()) {
        m_store.tagRecord(m_job, static_cast<std::int32_t>(r->rowid), tagValue(*r));
        repaintRows();
    }
}

// In a tagged-only list the row may vanish, so the list is read again; tagOne() cannot remove a
// row and just repaints.
void TagWindow::untagOne()
{
    if (const Row* r = currentRow()) {
        m_store.untagRecord(m_job, static_cast<std::int32_t>(r->rowid));
        afterBulk();
    }
}

void TagWindow::flipOne()
{
    if (const Row* r = currentRow()) {
        m_store.toggleTag(m_job, static_cast<std::int32_t>(r->rowid), tagValue(*r));
        // A flip can drop the row only from a tagged-only list; otherwise a repaint does.
        m_showTagged ? afterBulk() : repaintRows();
    }
}

void TagWindow::forListed(const std::function<void(const Row&)>& change)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The listed rows are read first: a change may alter what a tagged-only list holds.
    std::vector<Row> rows;
    pager().forEach([&rows](const Row& r) {
        rows.push_back(r);
        return true;
    });
    {
        // Groups the row changes into one commit instead of one for each row; the list was read in
        // full before it starts.
        Dictionary::Transaction tx(*m_dict, {m_dict->tagFile.label()});
        for (const Row& r : rows)
            change(r);
        tx.commit();
    }
    QApplication::restoreOverrideCursor();
}

void TagWindow::tagAll()
{
    forListed([this](const Row& r) {
        m_store.tagRecord(m_job, static_cast<std::int32_t>(r.rowid), tagValue(r));
    });
    afterBulk();
}

// Each row is judged on its own: of 10 listed rows with 3 tagged, 7 are tagged afterwards. In a
// tagged-only list it untags them all.
void TagWindow::flipAll()
{
    forListed([this](const Row& r) {
        m_store.toggleTag(m_job, static_cast<std::int32_t>(r.rowid), tagValue(r));
    });
    afterBulk();
}

void TagWindow::untagListed()
{
    forListed(
        [this](const Row& r) { m_store.untagRecord(m_job, static_cast<std::int32_t>(r.rowid)); });
}

void TagWindow::afterBulk()
{
    refresh();
    list()->setFocus();
}

void TagWindow::nextTag()
{
    seekTag(true);
}

void TagWindow::prevTag()
{
    seekTag(false);
}

void TagWindow::seekTag(bool forward)
{
    const Row* from = currentRow();
    if (!from)
        return;
    auto found = pager().find(*from, forward, [this](const Row& r) { return isTagged(r.rowid); });
    // The highlight stays where it was when no tagged row lies further that way.
    if (!found) {
        showMessage(ownMessage(G.Language, u"", u"There are no more tagged records!", u"",
                               noMoreTaggedFrench(), MessageIcon::Exclamation));
        return;
    }
    pager().positionOn(*found);
    refresh();
}

void TagWindow::toggleShowTagged()
{
    // Flipped first, since applyFilter() and setCaption() both read it.
    m_showTagged = !m_showTagged;
    applyFilter();
    setCaption();
    list()->setFocus();
}

bool TagWindow::continueJob()
{
    const int produced = produce();
    // Zero and the -1 of a failed transaction both lead to the question. No is the default and
    // keeps the window and its tags; Yes ends the run with a count of 0, as Cancel does.
    if (produced <= 0) {
        OwnMessage m =
            ownMessage(G.Language, u"No Records Selected",
                       u"There are no records selected.|Do you want to cancel this operation?",
                       u"Aucun enregistrement choisi",
                       u"Aucun enregistrement n'a été choisi.|Voulez-vous annuler cette opération?",
                       MessageIcon::Question, MessageButtons::YesNo);
        m.defaultButton = Answer::No;
        m.questionBeep = true;
        if (showMessage(m) != Answer::Yes) {
            list()->setFocus();
            return false;
        }
        finishRun(0);
        return true;
    }
    finishRun(produced);
    return true;
}

void TagWindow::cancelJob()
{
    finishRun(0);
}

void TagWindow::finishRun(int count)
{
    if (m_done)
        return;
    // Set before anything else, so a closeEvent() brought about by the closing below does not
    // report a second time. The pair is released before the callback, which may therefore start
    // the same run again.
    m_done = true;
    m_count = count;
    endTagRun(user(), m_job);
    if (onFinished)
        onFinished(count);
    closeWindow();
}

// Closing the window by its frame counts as Cancel and reports 0. After finishRun() the event just
// passes on to the base class.
void TagWindow::closeEvent(QCloseEvent* event)
{
    if (!m_done) {
        m_done = true;
        m_count = 0;
        endTagRun(user(), m_job);
        if (onFinished)
            onFinished(0);
    }
    BrowseWindow::closeEvent(event);
}

} // namespace qb
