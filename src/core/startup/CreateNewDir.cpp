/*
 * Asks for an absolute path, makes its levels one by one and hands back the result with a trailing
 * slash. The result starts out as the start path and changes only when doIt() succeeds, so leaving
 * the dialog in another way returns the start path. A refused or failed path shows a message and
 * leaves the dialog open for another try.
 */
#include "core/startup/CreateNewDir.h"

#include "core/settings/DataPath.h"
#include "core/settings/FnFileExists.h"
#include "core/settings/Globals.h"
#include "platform/ui/ShowMessage.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb {

namespace {

void incorrectFormat()
{
    showMessage(ownMessage(G.Language, u"Incorrect format",
                           u"The correct format is:||An absolute path:  Slash + Sub-directories, "
                           u"without * ? [||Example:  /home/you/QBV/data",
                           u"Format erroné",
                           u"Voici le format juste :||Un chemin absolu : barre oblique + "
                           u"sous-répertoires, sans * ? [||Exemple :  /home/vous/QBV/données"));
}

} // namespace

// GetDataPath shows this message too, when the user agrees to create a missing directory and that
// fails.
void reportCannotCreateDirectory()
{
    showMessage(ownMessage(
        G.Language, u"Can't create this directory",
        u"The program is unable to create the requested|directory. Either try to create a "
        u"different directory|or create it in the file manager and then select it.",
        u"Impossible de créer ce répertoire",
        u"Le logiciel ne peut créer le répertoire demandé.|Essayez soit de créer un autre "
        u"répertoire soit de le créer|dans le gestionnaire de fichiers et ensuite le "
        u"sélectionner."));
}

CreateNewDir::CreateNewDir(const QString& startPath, QWidget* parent)
    : QDialog(parent), m_entry(new QLineEdit(this)), m_start(startPath), m_result(startPath)
{
    setObjectName(QStringLiteral("CreateNewDir"));
    setWindowTitle(QStringLiteral("Directory to Create"));
    m_entry->setObjectName(QStringLiteral("L_PATHNEW"));
    m_entry->setMaxLength(250);
    m_entry->setText(startPath);
    auto* doIt = new QPushButton(QStringLiteral("&Do it"), this);
    doIt->setObjectName(QStringLiteral("CLOSE"));
    doIt->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CANCEL"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(doIt);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_entry);
    layout->addLayout(buttons);
    setMinimumWidth(480);
    // The local button `doIt` hides the method of that name, so the lambda has to call it through
    // `this->`.
    connect(doIt, &QPushButton::clicked, this, [this] { this->doIt(); });
    connect(cancel, &QPushButton::clicked, this, &CreateNewDir::cancel);
}

bool CreateNewDir::doIt()
{
    QString path = m_entry->text().trimmed();
    // mid(1) drops the tilde and keeps the slash, so "~/data" becomes the home path followed by
    // "/data". A lone "~" is not expanded and is refused below.
    if (path.startsWith(QStringLiteral("~/")))
        path = QDir::homePath() + path.mid(1);
    // The length test refuses "/" alone, which has no level to create.
    if (!path.startsWith(u'/') || path.size() < 2 || hasWildcards(path)) {
        incorrectFormat();
        return false;
    }
    // Each level in turn; a level that exists already is fine.
    const QStringList levels = QDir::cleanPath(path).split(u'/', Qt::SkipEmptyParts);
    QString sofar;
    for (const QString& level : levels) {
        sofar += u'/' + level;
        // The result of mkdir is ignored because it is also false for a level that exists. For
        // "/home/you/QBV" the calls are "/home", "/home/you" and "/home/you/QBV"; the check after
        // the loop decides on the last one. Levels made before a failure stay on the disk.
        QDir().mkdir(sofar);
    }
    if (FnFileExists(sofar, 16, false) == 0) {
        reportCannotCreateDirectory();
        m_entry->setFocus();
        return false;
    }
    m_result = sofar + u'/';
    accept();
    return true;
}

void CreateNewDir::cancel()
{
    // Calls the base class directly, past the override below. m_result needs no reset here, as it
    // still holds the start path until doIt() succeeds.
    QDialog::reject();
}

void CreateNewDir::reject()
{
    // Closing the window any other way than "Do it" is a cancel.
    m_result = m_start;
    QDialog::reject();
}

QString CreateNewDir::run(QWidget* parent, const QString& startPath)
{
    CreateNewDir dialog(startPath, parent);
    dialog.exec();
    // The return code of exec() is not needed: the path alone tells the outcome. This result() is
    // the class's own and hides the integer QDialog::result().
    return dialog.result();
}

} // namespace qb
