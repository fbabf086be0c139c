/*
 * Asks for two changes in inches and turns the button pressed into a nine-character reply. The
 * reply starts out as the cancel text and only answer replaces it, so closing the dialog in
 * another way needs no handling. Widgets are created with object names and get their words from
 * the table afterwards, so applyTexts has to follow their creation.
 */
#include "printing/dialogs/FnAlignment.h"

#include "platform/ui/Texts.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace qb {
namespace {

// The names must match the object names set in the constructor. In a button text a single & marks
// the shortcut letter and && shows one ampersand.
constexpr WindowText kTexts[] = {
    {"", u"Alignment - Change in Inches", u"Alignement - Modification en pouces"},
    {"LEFT", u"Left", u"Gauche"},
    {"RIGHT", u"Right (+)", u"Droite (+)"},
    {"UP", u"Up", u"En haut"},
    {"DOWN", u"Down (+)", u"En bas (+)"},
    {"WARN", u"Do not use cumulative values", u"Ne pas utiliser des valeurs cumulatives"},
    {"BTNCANCEL", u"&Cancel", u"&Annuler"},
    {"BTNALIGN", u"Print &Xs && 9s", u"Imprimer des &X et des 9"},
    {"BTNPRINT", u"Print &Data", u"Imprimer &données"},
};

template <typename W> W* named(const char* name, QWidget* parent)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QDoubleSpinBox* changeField(const char* name, QWidget* parent)
{
    auto* spin = named<QDoubleSpinBox>(name, parent);
    // Typed values outside the range are refused by the field itself.
    spin->setRange(-1.0, 1.0);
    // Two decimals make a hundredth of an inch the smallest change, so the codes move in steps of
    // ten.
    spin->setDecimals(2);
    spin->setSingleStep(0.01);
    // run builds a new dialog each time, so a change starts at zero and not at the previous
    // correction.
    spin->setValue(0.0);
    return spin;
}

QString code(const QDoubleSpinBox* spin)
{
    // Rounding matters because the product can land just below a whole number. The range of -1 to
    // 1 gives 2000 to 4000, so the code has four digits without padding.
    return QString::number(std::lround(spin->value() * 1000.0) + 3000);
}

} // namespace

// The blanks bring it to the length of a real reply; its first character is what tells it apart
// from a mode digit.
const QString FnAlignment::CancelReply = QStringLiteral("Cancel   ");

FnAlignment::FnAlignment(Language language, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FnAlignment"));
    m_x = changeField("L_XPOS", this);
    m_y = changeField("L_YPOS", this);
    auto* grid = new QGridLayout;
    grid->addWidget(named<QLabel>("LEFT", this), 0, 0);
    grid->addWidget(m_x, 0, 1);
    grid->addWidget(named<QLabel>("RIGHT", this), 0, 2);
    grid->addWidget(named<QLabel>("UP", this), 1, 0);
    grid->addWidget(m_y, 1, 1);
    grid->addWidget(named<QLabel>("DOWN", this), 1, 2);
    auto* buttons = new QHBoxLayout;
    auto* cancel = named<QPushButton>("BTNCANCEL", this);
    auto* align = named<QPushButton>("BTNALIGN", this);
    auto* print = named<QPushButton>("BTNPRINT", this);
    for (auto* b : {cancel, align, print})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(named<QLabel>("WARN", this));
    layout->addLayout(buttons);
    applyTexts(this, kTexts, language);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(align, &QPushButton::clicked, this, [this] { answer(0); });
    connect(print, &QPushButton::clicked, this, [this] { answer(1); });
}

void FnAlignment::answer(int mode)
{
    // A shortcut key can press a button while a number is still being typed, so the typed text is
    // taken in before the values are read.
    m_x->interpretText();
    m_y->interpretText();
    // Mode 0 with 0.05 to the right and 0.02 up gives "0", "3050" and "2980".
    m_reply = QString::number(mode) + code(m_x) + code(m_y);
    accept();
}

QString FnAlignment::run(Language language, QWidget* parent)
{
    FnAlignment dialog(language, parent);
    dialog.exec();
    return dialog.reply();
}

} // namespace qb
