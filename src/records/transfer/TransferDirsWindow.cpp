/*
 * Builds and runs the dialog in which a transfer's two directories are chosen. A derived dialog
 * adds its controls through extras() and decides in accepted(), where fromHasData and usableTo can
 * check the entries and show the refusals. Continue calls accepted(), records the response, runs
 * onContinue and then closes; the other ways out record a cancel. m_response leaves None once and
 * is not changed again, so the close that follows Continue does not turn into a cancel.
 */
#include "records/transfer/TransferDirsWindow.h"

#include "core/settings/DataPath.h"
#include "core/settings/FnFileExists.h"
#include "core/settings/Globals.h"
#include "core/startup/CreateNewDir.h"
#include "records/transfer/TransferPaths.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb {

namespace {

// The names match the object names given to the widgets in the constructor, so a change of one
// needs the same change in the other.
constexpr WindowText kTexts[] = {
    {"L_DIRFROM_PROMPT", u"&From", u"&De"}, {"L_DIRTO_PROMPT", u"&To", u"&À"},
    {"BTNFROM", u"...", nullptr},           {"BTNTO", u"...", nullptr},
    {"CLOSE", u"&Continue", u"&Continuer"}, {"CANCEL", u"Cancel", u"Annuler"},
};

QLineEdit* directoryEntry(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(250);
    e->setMinimumWidth(420);
    return e;
}

QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* prompt(QWidget* parent, const char* name, QWidget* buddy)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // The buddy gives the & in the prompt its effect: Alt+F on "&From" moves the focus to the
    // entry.
    l->setBuddy(buddy);
    return l;
}

QString shown(const QString& dir)
{
    return QDir::toNativeSeparators(dir);
}

} // namespace

TransferDirsWindow::TransferDirsWindow(QString procedure, QString helpTopic, bool toChosen,
                                       QWidget* parent)
    : Window(std::move(procedure), std::move(helpTopic), parent),
      m_from(directoryEntry(this, "L_DIRFROM")), m_to(directoryEntry(this, "L_DIRTO")),
      m_fromButton(button(this, "BTNFROM")), m_toButton(button(this, "BTNTO")),
      m_extras(new QVBoxLayout), m_toChosen(toChosen)
{
    auto* cont = button(this, "CLOSE");
    cont->setDefault(true);
    auto* cancelButton = button(this, "CANCEL");
    // Read-only stops typing, not setText, so usableTo can still show a directory it had created.
    m_to->setReadOnly(!toChosen);
    m_toButton->setVisible(toChosen);

    auto* dirs = new QGridLayout;
    dirs->addWidget(prompt(this, "L_DIRFROM_PROMPT", m_from), 0, 0);
    dirs->addWidget(m_from, 0, 1);
    dirs->addWidget(m_fromButton, 0, 2);
    dirs->addWidget(prompt(this, "L_DIRTO_PROMPT", m_to), 1, 0);
    dirs->addWidget(m_to, 1, 1);
    dirs->addWidget(m_toButton, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cont);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dirs);
    // The outer layout takes ownership of m_extras, which is still empty here; derived dialogs
    // fill it later.
    layout->addLayout(m_extras);
    layout->addLayout(buttons);

    connect(m_fromButton, &QPushButton::clicked, this, &TransferDirsWindow::chooseFrom);
    connect(m_toButton, &QPushButton::clicked, this, &TransferDirsWindow::chooseTo);
    connect(cont, &QPushButton::clicked, this, [this] { continueTransfer(); });
    connect(cancelButton, &QPushButton::clicked, this, &TransferDirsWindow::cancel);

    // The platform's directory dialog, with no title, on the directory shown.
    chooseDirectory = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, QString(), start);
    };
    createDirectory = [this](const QString& start) { return CreateNewDir::run(this, start); };
}

std::span<const WindowText> TransferDirsWindow::baseTexts() const
{
    return kTexts;
}

void TransferDirsWindow::openModal(QWidget* owner)
{
    // Changing the parent hides a widget, and a new modality takes effect when it is next shown,
    // so both come before the window is shown.
    setParent(owner, Qt::Dialog);
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    open();
    show();
    focusFirstControl(this);
}

void TransferDirsWindow::choose(QLineEdit* entry)
{
    // The chooser starts in the directory shown: the program's current directory is not used.
    const QString chosen = chooseDirectory(entry->text().trimmed());
    if (!chosen.isEmpty())
        entry->setText(shown(chosen.endsWith(u'/') ? chosen : chosen + u'/'));
}

void TransferDirsWindow::chooseFrom()
{
    choose(m_from);
}

void TransferDirsWindow::chooseTo()
{
    choose(m_to);
}

QString TransferDirsWindow::fromDirectory() const
{
    // The entry shows the platform's separators, so they are turned back into / before the path is
    // normalised.
    return normaliseDataPath(QDir::fromNativeSeparators(m_from->text()), G.ProgramPath);
}

QString TransferDirsWindow::toDirectory() const
{
    return normaliseDataPath(QDir::fromNativeSeparators(m_to->text()), G.ProgramPath);
}

bool TransferDirsWindow::fromHasData(const QString& payerFile)
{
    if (FnFileExists(payerFile, 0, true) > 0)
        return true;
    OwnMessage m = ownMessage(
        G.Language, u"No Data Available",
        u"The from directory selected by you|contains no data available for transfer.",
        u"Aucune donnée disponible",
        u"Le répertoire « de » que  vous avez choisi|ne contient aucune donnée à transférer.",
        MessageIcon::Stop);
    m.questionBeep = true;
    showMessage(m);
    // The focus goes to the button that opens the chooser, ready for another directory.
    m_fromButton->setFocus();
    return false;
}

QString TransferDirsWindow::usableTo()
{
    // Where the To directory cannot be chosen its button is hidden and could not take the focus,
    // so the entry gets it.
    QWidget* correct = m_toChosen ? static_cast<QWidget*>(m_toButton) : m_to;
    QString dir = toDirectory();
    // Asked of the path without its separator, which a plain file would not match.
    const auto state = [](const QString& d) { return directoryState(QDir::cleanPath(d)); };
    if (state(dir) == DirectoryState::Missing) {
        // Made through the directory-creation window, or left to the user to choose another.
        const QString made = createDirectory(dir);
        // An answer that is empty or not a usable directory refuses without a message from here;
        // the entry still shows the old text.
        if (made.isEmpty() || state(made) != DirectoryState::Usable) {
            correct->setFocus();
            return QString();
        }
        // From here dir is the directory really made, which may differ from the one asked for, and
        // the entry is brought into line with it.
        dir = normaliseDataPath(made, G.ProgramPath);
        m_to->setText(shown(dir));
    }
    // Asked again of the disk, so this covers both a directory that was there from the start and
    // one just made.
    if (state(dir) != DirectoryState::Usable) {
        OwnMessage m = ownMessage(G.Language, u"Directory not writable",
                                  u"The directory %1 cannot be written.|Choose another one.",
                                  u"Répertoire protégé",
                                  u"Le répertoire %1 ne peut être écrit.|Choisissez-en un autre.",
                                  MessageIcon::Exclamation);
        m.text = m.text.arg(shown(dir));
        showMessage(m);
        correct->setFocus();
        return QString();
    }
    // Canonical so that it can be compared with another canonical path as plain text; empty, and
    // so a refusal, if the directory has gone meanwhile.
    return canonicalDirectory(dir);
}

bool TransferDirsWindow::continueTransfer()
{
    // The response is tested first, so a second Continue neither repeats the checks nor starts the
    // work twice.
    if (m_response != Response::None || !accepted())
        return false;
    // Set before onContinue and the close, since closeEvent takes a response of None for a cancel.
    m_response = Response::Completed;
    // What comes next starts while the dialog still holds what was chosen.
    if (onContinue)
        onContinue();
    closeWindow();
    return true;
}

void TransferDirsWindow::cancel()
{
    if (m_response == Response::None)
        m_response = Response::Cancelled;
    closeWindow();
}

void TransferDirsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Handled here and accepted, so that Esc does not travel on to the base class or the
        // owner.
        cancel();
        event->accept();
        return;
    }
    Window::keyPressEvent(event);
}

void TransferDirsWindow::closeEvent(QCloseEvent* event)
{
    // The close box is a Cancel.
    if (m_response == Response::None)
        m_response = Response::Cancelled;
    Window::closeEvent(event);
}

} // namespace qb
