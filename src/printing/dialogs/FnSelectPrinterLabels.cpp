/*
 * Builds and runs a modal dialog that edits a LabelChoice. The constructor copies the loaded
 * choices into the widgets, and continuePressed copies them back in one go before saving, so ticks
 * and counts changed in between live in the widgets alone. The printer is the exception: a newly
 * chosen one goes into the choice at once, and showPrinter displays it with its tray. run returns
 * the saved choices, or nullopt when the job has no choice or nothing was saved.
 */
#include "printing/dialogs/FnSelectPrinterLabels.h"

#include "platform/print/CurrentPrinter.h"
#include "platform/settings/IniFile.h"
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
#include <QSpinBox>
#include <QVBoxLayout>

namespace qb {
namespace {

// Each key is the object name of a widget made in the constructor and must change together with
// it. Widgets that show data, such as the printer name or the note, have no row.
constexpr WindowText kTexts[] = {
    {"GROUP3", u"Form data", u"Données de formulaire"},
    {"STRING1", u"Labels", u"Étiquettes"},
    {"GROUP1", u"Labels to print", u"Copies à imprimer"},
    {"ONFILE", u"On file", u"Tous?"},
    {"SLIPT5", u"T5 slips", u"Feuillets T5"},
    {"EXTRAS_PROMPT", u"Extras", u"Autre"},
    {"SLIPR3", u"Relevé 3", u"Relevé 3"},
    {"BYPASS_PROMPT", u"Skip", u"Sauter"},
    {"GROUP2", u"Printer", u"Imprimante"},
    {"BTNSELECT", u"&Select a Different One", u"&Sélectionner une autre"},
    {"GROUP4", u"Current selection", u"Sélection courante"},
    {"PRINTERSELECTED_PROMPT", u"Printer", u"Imprimante"},
    {"PAPERTRAY_PROMPT", u"Paper tray", u"Bac à papier"},
    {"PAPERSIZE_PROMPT", u"Paper used is", u"Papier est"},
    {"CLOSE", u"&Continue", u"&Continuer"},
    {"CANCEL", u"Cancel", u"&Annuler"},
};

template <typename W> W* named(const char* name, QWidget* parent)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The range also limits what is loaded, not just what is typed: for a loaded count of -3, setValue
// shows 0, and Continue then stores that 0.
QSpinBox* countField(const char* name, QWidget* parent)
{
    auto* spin = named<QSpinBox>(name, parent);
    spin->setRange(0, LabelChoice::MaxCount);
    return spin;
}

} // namespace

FnSelectPrinterLabels::FnSelectPrinterLabels(LabelChoice choice, QString iniPath, MessageSink& sink,
                                             QWidget* parent)
    : QDialog(parent), m_choice(std::move(choice)), m_iniPath(std::move(iniPath)), m_sink(sink),
      m_selectPrinter(printerSetUp)
{
    setObjectName(QStringLiteral("FnSelectPrinterLabels"));
    auto* form = named<QGroupBox>("GROUP3", this);
    auto* formLayout = new QHBoxLayout(form);
    m_formType = named<QComboBox>("FORMTYPE", form);
    m_formType->addItems(LabelChoice::formTypes());
    formLayout->addWidget(m_formType);
    formLayout->addWidget(named<QLabel>("STRING1", form));

    auto* labels = named<QGroupBox>("GROUP1", this);
    auto* labelsLayout = new QFormLayout(labels);
    m_onFile = named<QCheckBox>("ONFILE", labels);
    m_t5 = named<QCheckBox>("SLIPT5", labels);
    m_r3 = named<QCheckBox>("SLIPR3", labels);
    m_extra = countField("EXTRAQTY", labels);
    m_skip = countField("SKIPQTY", labels);
    labelsLayout->addRow(m_onFile);
    labelsLayout->addRow(m_t5);
    labelsLayout->addRow(named<QLabel>("EXTRAS_PROMPT", labels), m_extra);
    labelsLayout->addRow(m_r3);
    labelsLayout->addRow(named<QLabel>("BYPASS_PROMPT", labels), m_skip);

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
    auto* paper = named<QLabel>("PAPERSIZE", current);
    currentLayout->addRow(named<QLabel>("PRINTERSELECTED_PROMPT", current), m_printer);
    currentLayout->addRow(named<QLabel>("PAPERTRAY_PROMPT", current), m_tray);
    currentLayout->addRow(named<QLabel>("PAPERSIZE_PROMPT", current), paper);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = named<QPushButton>("CLOSE", buttons);
    auto* cancel = named<QPushButton>("CANCEL", buttons);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(form), static_cast<QWidget*>(labels),
                       static_cast<QWidget*>(printer), static_cast<QWidget*>(current),
                       static_cast<QWidget*>(buttons)})
        layout->addWidget(w);

    const Language language = m_choice.language();
    // This comes after the last widget is made, because the captions are meant for widgets that
    // already carry their object names.
    applyTexts(this, kTexts, language);
    setWindowTitle(m_choice.caption());
    const LabelChoices& c = m_choice.choices();
    // The first sheet in the list is form type 1, so type 2 selects row 1; continuePressed adds
    // the 1 again.
    m_formType->setCurrentIndex(c.formType - 1);
    m_onFile->setChecked(c.all);
    m_t5->setChecked(c.t5);
    m_r3->setChecked(c.r3);
    m_extra->setValue(c.extra);
    // Without payers the field is greyed but keeps its number, and continuePressed still reads it,
    // so the loaded quantity is carried through instead of being reset.
    m_extra->setEnabled(m_choice.payers());
    m_skip->setValue(c.skip);
    // The paper is shown once and showPrinter does not refresh it, so its label needs no member,
    // unlike those of the printer and the tray.
    paper->setText(m_choice.paperText());
    m_note->setText(printerNote(m_choice.noPrinter(), m_choice.missingPrinter(), language));
    showPrinter();

    connect(select, &QPushButton::clicked, this, [this] {
        // When the set-up is cancelled, the choice, the note and the labels all stay as they were.
        if (const auto chosen = m_selectPrinter(this)) {
            m_choice.setPrinter(chosen->first, chosen->second);
            m_note->clear();
            showPrinter();
        }
    });
    connect(ok, &QPushButton::clicked, this, [this] { continuePressed(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FnSelectPrinterLabels::showPrinter()
{
    m_printer->setText(m_choice.choices().printer);
    m_tray->setText(m_choice.binText());
}

void FnSelectPrinterLabels::continuePressed()
{
    // This is a reference into m_choice, so the assignments below change the choices that accept
    // works on. If accept fails they stay changed, which does no harm to a second Continue, since
    // it copies every widget again.
    LabelChoices& c = m_choice.choices();
    c.formType = m_formType->currentIndex() + 1;
    c.all = m_onFile->isChecked();
    c.t5 = m_t5->isChecked();
    c.r3 = m_r3->isChecked();
    // interpretText makes the spin box take up text still being edited, so that value returns the
    // number the operator sees.
    m_extra->interpretText();
    m_skip->interpretText();
    c.extra = m_extra->value();
    c.skip = m_skip->value();
    IniFile ini(m_iniPath);
    m_saved = m_choice.accept(ini, m_sink);
    // The dialog closes only with saved choices in hand; otherwise it stays open with the
    // operator's entries intact.
    if (m_saved)
        accept();
}

std::optional<LabelChoices> FnSelectPrinterLabels::run(int job, const QString& iniPath,
                                                       Language language, MessageSink& sink,
                                                       QWidget* parent)
{
    auto choice = LabelChoice::forJob(job, language);
    if (!choice)
        return std::nullopt;
    // Loading has to come before the dialog is built, since the constructor reads the choice once
    // to fill its widgets and the choice is moved into it.
    choice->load(IniFile(iniPath), QPrinterInfo::availablePrinterNames(),
                 print::CurrentPrinter::deviceName());
    FnSelectPrinterLabels dialog(std::move(*choice), iniPath, sink, parent);
    dialog.exec();
    return dialog.choices();
}

} // namespace qb
