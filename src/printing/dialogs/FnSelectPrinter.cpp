/*
 * Builds and runs a modal dialog around a PrinterChoice, which holds the state while the widgets
 * display it. run makes the choice for the job, loads it from the settings and the printer list,
 * and only then builds the dialog, because the constructor fills the widgets from it. A change of
 * copy, form type or printer goes into the choice at once, and show_ refreshes the widgets after
 * the latter two. continuePressed has the choice accepted into the settings file and keeps the
 * result that run returns.
 */
#include "printing/dialogs/FnSelectPrinter.h"

#include "platform/print/CurrentPrinter.h"
#include "platform/ui/Texts.h"
#include "printing/dialogs/PrinterSetUp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb {
namespace {

// The key of each row is an object name given in the constructor, so a renamed widget needs its
// row renamed too. The form type list, the note and the values under "Current selection" have no
// row, since the choice's state fills them.
constexpr WindowText kTexts[] = {
    {"GROUP3", u"Form data", u"Formulaire de données"},
    {"GROUP1", u"Copies to print", u"Copies à imprimer"},
    {"COPYGOVT", u"Government", u"Gouvernement"},
    {"COPYRCPT", u"Recipient", u"Bénéficiaire"},
    {"COPYPAYER", u"Payer", u"Payeur"},
    {"COPYOFFICE", u"Office", u"Bureau"},
    {"COPYEXTRA", u"Extra", u"Autre"},
    {"GROUP2", u"Printer", u"Imprimante"},
    {"BTNSELECT", u"&Select a Different One", u"&Sélectionner une autre"},
    {"GROUP4", u"Current selection", u"Sélection courante"},
    {"PRINTERSELECTED_PROMPT", u"Printer", u"Imprimante"},
    {"PAPERTRAY_PROMPT", u"Paper tray", u"Bac à papier"},
    {"PAPERSIZE_PROMPT", u"Paper used is", u"Papier est"},
    {"CLOSE", u"&Continue", u"&Continuer"},
    {"CANCEL", u"Cancel", u"&Annuler"},
};

// The index is cast to PrinterChoice::Copy, so the order must match its values, and with fewer
// than CopyCount names the constructor's loop would read past the end.
constexpr const char* kCopyNames[] = {"COPYGOVT", "COPYRCPT", "COPYPAYER", "COPYOFFICE",
                                      "COPYEXTRA"};

// The parent owns the widget and deletes it, so the dialog can keep plain pointers.
template <typename W> W* named(const char* name, QWidget* parent)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

FnSelectPrinter::FnSelectPrinter(PrinterChoice choice, QString iniPath, MessageSink& sink,
                                 QWidget* parent)
    : QDialog(parent), m_choice(std::move(choice)), m_iniPath(std::move(iniPath)), m_sink(sink),
      m_selectPrinter(printerSetUp)
{
    setObjectName(QStringLiteral("FnSelectPrinter"));
    auto* form = named<QGroupBox>("GROUP3", this);
    m_formType = named<QComboBox>("FORMTYPE", form);
    m_formType->addItems(m_choice.formTypes());
    m_formType->setEnabled(m_choice.formTypeEnabled());
    if (!m_choice.formTypeEnabled())
        m_formType->setStyleSheet(QStringLiteral("background-color: rgb(225, 255, 255)"));
    (new QVBoxLayout(form))->addWidget(m_formType);

    auto* copies = named<QGroupBox>("GROUP1", this);
    auto* copiesLayout = new QVBoxLayout(copies);
    for (int c = 0; c < PrinterChoice::CopyCount; ++c) {
        m_copies[c] = named<QCheckBox>(kCopyNames[c], copies);
        copiesLayout->addWidget(m_copies[c]);
        // The index is captured by value: the slot runs long after the loop variable is gone.
        connect(m_copies[c], &QCheckBox::toggled, this,
                [this, c](bool on) { m_choice.setCopy(PrinterChoice::Copy(c), on); });
    }

    auto* printer = named<QGroupBox>("GROUP2", this);
    auto* printerLayout = new QVBoxLayout(printer);
    auto* select = named<QPushButton>("BTNSELECT", printer);
    printerLayout->addWidget(select);
    m_note = named<QLabel>("PRINTER_NOTE", printer);
    m_note->setWordWrap(true);
    printerLayout->addWidget(m_note);

    auto* current = named<QGroupBox>("GROUP4", this);
    auto* currentLayout = new QFormLayout(current);
    m_printer = named<QLabel>("PRINTERSELECTED", current);
    m_tray = named<QLabel>("PAPERTRAY", current);
    m_paper = named<QLabel>("PAPERSIZE", current);
    currentLayout->addRow(named<QLabel>("PRINTERSELECTED_PROMPT", current), m_printer);
    currentLayout->addRow(named<QLabel>("PAPERTRAY_PROMPT", current), m_tray);
    currentLayout->addRow(named<QLabel>("PAPERSIZE_PROMPT", current), m_paper);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = named<QPushButton>("CLOSE", buttons);
    auto* cancel = named<QPushButton>("CANCEL", buttons);
    // The box's own accepted signal is not connected, so the role alone closes nothing: Continue
    // goes through continuePressed, which may keep the dialog open.
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(form), static_cast<QWidget*>(copies),
                       static_cast<QWidget*>(printer), static_cast<QWidget*>(current),
                       static_cast<QWidget*>(buttons)})
        layout->addWidget(w);

    const Language language = m_choice.language();
    applyTexts(this, kTexts, language);
    setWindowTitle(m_choice.caption());
    // Form types count from 1 and list rows from 0: type 3 selects row 2, and the activated
    // handler below turns row 2 back into type 3.
    m_formType->setCurrentIndex(m_choice.formType() - 1);
    m_note->setText(printerNote(m_choice.noPrinter(), m_choice.missingPrinter(), language));
    show_();

    connect(m_formType, &QComboBox::activated, this, [this](int index) {
        m_choice.setFormType(index + 1);
        show_();
    });
    connect(select, &QPushButton::clicked, this, [this] { selectPrinter(); });
    connect(ok, &QPushButton::clicked, this, [this] { continuePressed(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FnSelectPrinter::show_()
{
    for (int c = 0; c < PrinterChoice::CopyCount; ++c) {
        // Without the blocker, setChecked would fire toggled and write into the choice through
        // setCopy while this loop is still reading from it.
        const QSignalBlocker block(m_copies[c]);
        m_copies[c]->setChecked(m_choice.copy(PrinterChoice::Copy(c)));
        m_copies[c]->setEnabled(m_choice.copyEnabled(PrinterChoice::Copy(c)));
    }
    m_printer->setText(m_choice.printer());
    m_tray->setText(m_choice.binText());
    m_paper->setText(m_choice.paperText());
}

void FnSelectPrinter::selectPrinter()
{
    if (const auto chosen = m_selectPrinter(this)) {
        m_choice.setPrinter(chosen->first, chosen->second);
        // The note was worked out for the state the dialog opened with, so it goes once a printer
        // has been chosen.
        m_note->clear();
        show_();
    }
}

void FnSelectPrinter::continuePressed()
{
    IniFile ini(m_iniPath);
    m_choices = m_choice.accept(ini, m_sink);
    // An empty result keeps the dialog open for another try or for Cancel.
    if (m_choices)
        accept();
}

std::optional<PrinterChoices> FnSelectPrinter::run(int job, const QString& iniPath,
                                                   Language language, MessageSink& sink,
                                                   QWidget* parent)
{
    auto choice = PrinterChoice::forJob(job, language);
    if (!choice)
        return std::nullopt;
    choice->load(IniFile(iniPath), QPrinterInfo::availablePrinterNames(),
                 print::CurrentPrinter::deviceName());
    FnSelectPrinter dialog(std::move(*choice), iniPath, sink, parent);
    // The result of exec is not needed: m_choices gets a value only just before accept, so after
    // any other way of closing it is empty.
    dialog.exec();
    return dialog.choices();
}

} // namespace qb
