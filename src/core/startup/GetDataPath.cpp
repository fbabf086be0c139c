/*
 * Lets the user type, choose or create the data directory and puts it into force. The deciding is
 * kept apart from the closing: accepted() and cancelled() say whether the window may close, while
 * ok() and cancel() call them and then close it. The close box takes the same decision through
 * closeEvent, with m_response showing whether it has already been made. checkedDirectory() turns
 * the typed text into a usable directory or an empty string, and until accepted() has that and the
 * user's consent, neither Globals nor the settings files are touched.
 */
#include "core/startup/GetDataPath.h"

#include "core/frame/ProcedureNames.h"

#include "core/frame/MainFrame.h"
#include "core/settings/DataPath.h"
#include "core/settings/FnFileExists.h"
#include "core/settings/Globals.h"
#include "core/settings/Settings.h"
#include "core/startup/CreateNewDir.h"
#include "platform/ui/ShowMessage.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb {

namespace {

// The names must match the object names set in the constructor, such as "BTNSELECT" and
// "PROMPT_DATADIR".
constexpr WindowText kTexts[] = {
    {"", u"Data files", u"Les données"},
    {"PROMPT_DATADIR", u"are located in this directory", u"se trouvent dans ce répertoire"},
    {"CLOSE", u"OK", u"OK"},
    {"BTNSELECT", u"&Select", u"&Sélectionner"},
    {"CREATE", u"Create a &Directory", u"&Créer un répertoire", u"Create a NEW directory",
     u"Créer un NOUVEAU répertoire"},
    {"CANCEL", u"Cancel", u"&Annuler"},
};

// Reads G.Language at each call, so a message follows the language in force at that moment.
OwnMessage message(const char16_t* titleEn, const char16_t* textEn, const char16_t* titleFr,
                   const char16_t* textFr)
{
    return ownMessage(G.Language, titleEn, textEn, titleFr, textFr);
}

Answer askYesNo(OwnMessage m, Answer defaultButton)
{
    m.icon = MessageIcon::Exclamation;
    m.buttons = MessageButtons::YesNo;
    m.defaultButton = defaultButton;
    m.questionBeep = true;
    return showMessage(m);
}

void refuse(OwnMessage m)
{
    m.icon = MessageIcon::Exclamation;
    showMessage(m);
}

} // namespace

GetDataPath::GetDataPath(QWidget* parent)
    : Window(QString::fromLatin1(Procedure::GetDataPath), QStringLiteral("Datapath.htm"), parent),
      m_entry(new QLineEdit(this)), m_select(new QPushButton(this))
{
    auto* prompt = new QLabel(this);
    prompt->setObjectName(QStringLiteral("PROMPT_DATADIR"));
    m_entry->setObjectName(QStringLiteral("L_DATADIR"));
    m_entry->setMaxLength(250);
    m_entry->setMinimumWidth(420);
    auto* okButton = new QPushButton(this);
    okButton->setObjectName(QStringLiteral("CLOSE"));
    okButton->setDefault(true);
    m_select->setObjectName(QStringLiteral("BTNSELECT"));
    auto* createButton = new QPushButton(this);
    createButton->setObjectName(QStringLiteral("CREATE"));
    auto* cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("CANCEL"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(m_select);
    buttons->addWidget(createButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_entry);
    layout->addWidget(prompt);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_select, &QPushButton::clicked, this, &GetDataPath::select);
    connect(createButton, &QPushButton::clicked, this, &GetDataPath::create);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });

    // Both defaults capture `this`, which is sound because the functions are members and go away
    // with the window. getExistingDirectory gives an empty string when the user cancels, and
    // select() takes that as no choice.
    chooseDirectory = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, windowTitle(), start);
    };
    createDirectory = [this](const QString& start) { return CreateNewDir::run(this, start); };
}

std::span<const WindowText> GetDataPath::texts() const
{
    return kTexts;
}

void GetDataPath::opened()
{
    // The directory in force when the window opens. accepted() and cancelled() compare the
    // normalised text with it to tell whether anything changed.
    m_start = G.DataPath;
    m_entry->setText(QDir::toNativeSeparators(m_start));
}

void GetDataPath::select()
{
    const QString chosen = chooseDirectory(m_entry->text().trimmed());
    // The chooser's answer may lack the final slash: "/srv/data" becomes "/srv/data/", while "/"
    // is left as it is. Only the text changes here; the check comes with OK.
    if (!chosen.isEmpty())
        m_entry->setText(chosen.endsWith(u'/') ? chosen : chosen + u'/');
}

void GetDataPath::create()
{
    // The default dialog returns its start path when cancelled, so the entry then just gets its
    // own trimmed text back.
    const QString made = createDirectory(m_entry->text().trimmed());
    if (!made.isEmpty())
        m_entry->setText(made);
}

QString GetDataPath::checkedDirectory()
{
    QString typed = m_entry->text().trimmed();
    // Unlike CreateNewDir, this accepts a lone "~", which becomes the home path itself. "~/data"
    // becomes the home path followed by "/data", but "~other/data" is not expanded and is refused
    // as not absolute.
    if (typed == u"~" || typed.startsWith(QStringLiteral("~/")))
        typed = QDir::homePath() + typed.mid(1);
    // Relative paths are refused before normaliseDataPath is given the program directory. An empty
    // entry ends here as well, since it has no leading slash.
    if (hasWildcards(typed) || !typed.startsWith(u'/')) {
        refuse(message(u"Invalid directory",
                       u"Type the full path of the directory, starting with /|"
                       u"(wildcards * ? [ are not allowed).",
                       u"Répertoire invalide",
                       u"Tapez le chemin complet du répertoire, commençant par /|"
                       u"(les caractères génériques * ? [ ne sont pas permis)."));
        m_entry->setFocus();
        return QString();
    }
    const QString dir = normaliseDataPath(typed, G.ProgramPath);
    switch (directoryState(dir)) {
    case DirectoryState::Usable:
        return dir;
    case DirectoryState::Missing: {
        OwnMessage m = message(
            u"Directory not found", u"The directory %1 does not exist.|Do you want to create it?",
            u"Répertoire introuvable", u"Le répertoire %1 n'existe pas.|Voulez-vous le créer?");
        m.text = m.text.arg(QDir::toNativeSeparators(dir));
        // Declining is the user's own choice, so no further message follows; the empty result
        // keeps the window open.
        if (askYesNo(m, Answer::Yes) != Answer::Yes)
            return QString();
        // mkpath also makes missing parents. The state is read again afterwards because a
        // directory that was created need not be one the program can use.
        if (!QDir().mkpath(dir) || directoryState(dir) != DirectoryState::Usable) {
            reportCannotCreateDirectory();
            return QString();
        }
        return dir;
    }
    case DirectoryState::NotADirectory:
    case DirectoryState::NotWritable:
        // Leaves the switch for the refusal below, which serves both states.
        break;
    }
    OwnMessage m = message(
        u"Directory not writable", u"The directory %1 cannot be written.|Choose another one.",
        u"Répertoire protégé", u"Le répertoire %1 ne peut être écrit.|Choisissez-en un autre.");
    m.text = m.text.arg(QDir::toNativeSeparators(dir));
    refuse(m);
    return QString();
}

bool GetDataPath::ok()
{
    // m_response is set before closeWindow() is called, so the closeEvent that follows finds the
    // decision made and asks nothing.
    if (!accepted())
        return false;
    closeWindow();
    return true;
}

bool GetDataPath::accepted()
{
    const QString dir = checkedDirectory();
    if (dir.isEmpty())
        return false;
    // Asked before anything is committed: No leaves the directory and the settings as they were.
    if (FnFileExists(dir + QStringLiteral("QBWP090.TPS"), 0, false) == 0) {
        const OwnMessage m = message(
            u"Empty Datapath",
            u"Currently there are no data|files in your selected directory. |Do you want to use "
            u"this directory?",
            u"Chemin de données vide",
            u"Présentement il n'y a pas de fichiers|de données dans le répertoire choisi.|"
            u"Voulez-vous utiliser ce répertoire?");
        if (askYesNo(m, Answer::Yes) != Answer::Yes) {
            m_select->setFocus();
            return false;
        }
    }
    // The selected payer belongs to the files of the old directory, so it is cleared along with
    // the change. With the directory unchanged, the selection stays and no file is written.
    if (dir != m_start) {
        G.setDataPath(dir);
        G.SelectedPayer = 0;
        G.SelectedPayerName.clear();
        // The result is not used: a failed write is reported through m_sink, but the new directory
        // is in force for this run and the window still closes.
        writeDataPath(G, dir, m_sink);
    }
    // Runs even when the directory is unchanged; the test covers the case of no main frame.
    if (MainFrame* frame = MainFrame::instance())
        frame->showDataDirStatus();
    m_response = Response::Completed;
    return true;
}

bool GetDataPath::cancel()
{
    if (!cancelled())
        return false;
    closeWindow();
    return true;
}

bool GetDataPath::cancelled()
{
    const QString typed = m_entry->text().trimmed();
    // An emptied entry does not count as a change, so Cancel then closes without a question. Other
    // text is normalised first, to compare it in the form that accepted() would commit.
    const bool changed = !typed.isEmpty() && normaliseDataPath(typed, G.ProgramPath) != m_start;
    if (changed) {
        const OwnMessage m = message(
            u"Datapath confusion",
            u"The data directory has been modified.|Do you want this change to be abandoned?",
            u"Trouble de chemin de données",
            u"Le répertoire de données a été modifié.|Voulez-vous délaisser cette modification?");
        // The default button differs by language.
        const Answer def = G.Language == Language::French ? Answer::Yes : Answer::No;
        // No presses OK for the user: the change stays.
        if (askYesNo(m, def) != Answer::Yes)
            return accepted();
    }
    m_response = Response::Cancelled;
    return true;
}

void GetDataPath::closeEvent(QCloseEvent* event)
{
    // The close box is a Cancel.
    if (m_response == Response::None && !cancelled()) {
        event->ignore();
        return;
    }
    Window::closeEvent(event);
}

} // namespace qb
