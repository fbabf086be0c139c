/*
 * Builds and runs the dialog in which the operator completes a magnetic media file name. The
 * constructor lays out the widgets, and opened() fills in the first submission number. From then
 * on rebuild() asks the derived dialog's buildName() for the name after each edit. OK goes through
 * accept(), Cancel and Escape through cancel(), and both end in finish(), while the close box ends
 * in closeEvent(). The shared flag m_done makes sure that onClosed hears one result, whichever way
 * the window goes.
 */
#include "filing/names/FileNameWindow.h"

#include "core/settings/Globals.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr WindowText kTexts[] = {
    {"", u"Magnetic Media File Name", u"Nom du fichier de supports magnétiques"},
    {"GROUP1", u"Constant", u"Constant"},
    {"STRING2", u"Type of return", u"Genre de déclaration"},
    {"STRING4", u"Tax year", u"Année d'imposition"},
    {"GROUP2", u"Variable", nullptr},
    {"L_SUBMISSIONNUM_PROMPT", u"Submission number", u"Numéro de soumission"},
    {"GROUP3", u"Internet", nullptr},
    {"G_XMLFILENAMESHORT_PROMPT", u"File name", u"Nom du fichier"},
    {"OK", u"OK", u"OK"},
    {"CANCEL", u"Cancel", u"&Annuler"},
};

QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QGroupBox* group(QWidget* parent, const char* name)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

} // namespace

FileNameWindow::FileNameWindow(QString procedure, const char16_t* returnType, QWidget* parent)
    : Window(std::move(procedure), QStringLiteral("MagFile_Fed.htm"), parent)
{
    auto* constant = group(this, "GROUP1");
    m_constants = new QGridLayout(constant);
    // The base takes rows 0 and 1 of this grid, so a derived dialog adds its own constants from
    // row 2 on.
    m_constants->addWidget(label(constant, "STRING2"), 0, 0);
    m_constants->addWidget(label(constant, "STRING3", QString::fromUtf16(returnType)), 0, 1);
    m_constants->addWidget(label(constant, "STRING4"), 1, 0);
    m_constants->addWidget(label(constant, "G_CURRENTTAXYEAR", Globals::CurrentTaxYear), 1, 1);

    auto* variable = group(this, "GROUP2");
    m_variables = new QGridLayout(variable);
    m_submission = new QLineEdit(variable);
    m_submission->setObjectName(QStringLiteral("L_SUBMISSIONNUM"));
    m_submission->setValidator(new QIntValidator(0, 999, m_submission));
    m_submission->setMaxLength(3);
    sizeToChars(m_submission, 4);
    auto* prompt = label(variable, "L_SUBMISSIONNUM_PROMPT");
    prompt->setBuddy(m_submission);
    // Row 10 leaves rows 0 to 9 above the submission number free for fields that a derived dialog
    // adds through variables().
    m_variables->addWidget(prompt, 10, 0);
    m_variables->addWidget(m_submission, 10, 1, Qt::AlignLeft);

    auto* internet = group(this, "GROUP3");
    auto* row = new QGridLayout(internet);
    m_name = new QLineEdit(internet);
    m_name->setObjectName(QStringLiteral("G_XMLFILENAMESHORT"));
    m_name->setReadOnly(true);
    sizeToChars(m_name, 26);
    row->addWidget(label(internet, "G_XMLFILENAMESHORT_PROMPT"), 0, 0);
    row->addWidget(m_name, 0, 1);

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("CANCEL"));
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancelButton, &QPushButton::clicked, this, &FileNameWindow::cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(constant);
    layout->addWidget(variable);
    layout->addWidget(internet);
    layout->addLayout(buttons);

    // A valid submission number renews the name; 0 turns the field yellow.
    connect(m_submission, &QLineEdit::editingFinished, this, [this] {
        markError(m_submission, submission() == 0);
        rebuild();
    });
    connect(m_submission, &QLineEdit::textEdited, this, [this] { rebuild(); });
}

std::span<const WindowText> FileNameWindow::baseTexts() const
{
    return kTexts;
}

// The first name is built here and not in the constructor, where the derived class's buildName()
// could not be reached yet. setText() does not emit textEdited, so rebuild() has to be called by
// hand.
void FileNameWindow::opened()
{
    m_submission->setText(QStringLiteral("001"));
    rebuild();
}

void FileNameWindow::openModal(QWidget* owner)
{
    // setParent() hides a widget, so show() has to come after it. Without an owner there is no
    // window to be modal to, hence the application-wide modality.
    setParent(owner, Qt::Dialog);
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    open();
    show();
    m_submission->setFocus();
}

std::uint16_t FileNameWindow::submission() const
{
    // Empty text converts to 0, which accept() refuses like a typed 0. Three digits give at most
    // 999, so the cast loses nothing.
    return static_cast<std::uint16_t>(m_submission->text().toUInt());
}

QString FileNameWindow::shortName() const
{
    return m_name->text();
}

void FileNameWindow::rebuild()
{
    m_name->setText(buildName(submission()));
}

void FileNameWindow::markError(QWidget* field, bool error)
{
    field->setProperty("invalid", error);
    // Clearing the mark sets an empty style sheet, so a field with a style sheet of its own would
    // lose it here.
    field->setStyleSheet(error ? QStringLiteral("background-color: rgb(255, 255, 0);") : QString());
}

bool FileNameWindow::accept()
{
    markError(m_submission, false);
    // The name is built from the values in the dialog now, not from what was last shown.
    rebuild();
    const bool ok = valuesValid();
    // Read whatever valuesValid() answered, so that a bad submission number is marked even when
    // another value is wrong too.
    const bool submissionOk = submission() != 0;
    if (!submissionOk)
        markError(m_submission, true);
    if (!ok || !submissionOk) {
        m_submission->setFocus();
        return false;
    }
    // The path is joined without a separator, so DataPath must end with its own.
    finish(FilingFile{shortName(), G.DataPath + shortName()});
    return true;
}

void FileNameWindow::cancel()
{
    finish(std::nullopt);
}

void FileNameWindow::finish(std::optional<FilingFile> result)
{
    if (m_done)
        return;
    // Set before onClosed and close(), because close() leads to closeEvent(), which would
    // otherwise report a second, empty result. The window then deletes itself, so an owner must
    // not use its pointer afterwards.
    m_done = true;
    if (onClosed)
        onClosed(std::move(result));
    close();
    deleteLater();
}

void FileNameWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    Window::keyPressEvent(event);
}

void FileNameWindow::closeEvent(QCloseEvent* event)
{
    if (!m_done) {
        m_done = true;
        if (onClosed)
            onClosed(std::nullopt);
        deleteLater();
    }
    Window::closeEvent(event);
}

} // namespace qb
