/*
 * Adds a random number to the file-name window and builds the federal file name from it. The
 * number starts at a not-drawn value, which the validity test refuses; a click on the button draws
 * a new one, shows it and has the name rebuilt. The base window supplies the submission number and
 * calls for the name and the test through the overridden methods.
 */
#include "filing/federal/RevCanFileName.h"

#include "core/settings/Globals.h"
#include "filing/FilingProcedures.h"
#include "filing/federal/FederalFileName.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

namespace qb {

namespace {

constexpr WindowText kTexts[] = {
    {"BTNRANDOM", u"Click here", u"Cliquer ici"},
    {"L_RANDOMNUM_PROMPT", u"Random number", u"Numéro au hasard"},
};

// The entry's ordinary background, set again to clear an error mark.
const QString kNormal = QStringLiteral("background-color: rgb(225, 255, 255);");

} // namespace

RevCanFileName::RevCanFileName(QWidget* parent)
    : FileNameWindow(QString::fromLatin1(Procedure::RevCanFileName), u"T5", parent),
      m_random(FederalFileName::NotDrawn)
{
    draw = [] {
        // The upper bound of bounded() is exclusive, so one is added to let 99999999 be drawn.
        return static_cast<std::int32_t>(QRandomGenerator::global()->bounded(
            FederalFileName::Lowest, FederalFileName::Highest + 1));
    };
    auto* button = new QPushButton(this);
    // The object names of the button and the prompt are the keys of their texts in kTexts.
    button->setObjectName(QStringLiteral("BTNRANDOM"));
    m_randomEntry = new QLineEdit(this);
    m_randomEntry->setObjectName(QStringLiteral("L_RANDOMNUM"));
    m_randomEntry->setReadOnly(true);
    sizeToChars(m_randomEntry, 10);
    auto* prompt = new QLabel(this);
    prompt->setObjectName(QStringLiteral("L_RANDOMNUM_PROMPT"));
    variables()->addWidget(button, 0, 0, 1, 2, Qt::AlignLeft);
    variables()->addWidget(prompt, 1, 0);
    variables()->addWidget(m_randomEntry, 1, 1, Qt::AlignLeft);
    connect(button, &QPushButton::clicked, this, &RevCanFileName::drawRandom);
    showRandom();
}

std::span<const WindowText> RevCanFileName::texts() const
{
    return kTexts;
}

void RevCanFileName::showRandom()
{
    // "P#### ####P"
    const QString digits = QString::number(m_random).rightJustified(8, u'0');
    // Two groups of four: 48213377 shows as "4821 3377".
    m_randomEntry->setText(digits.left(4) + u' ' + digits.mid(4));
    m_randomEntry->setStyleSheet(kNormal);
}

void RevCanFileName::drawRandom()
{
    // The number is stored before rebuild(), because buildName() reads the member.
    m_random = draw();
    showRandom();
    rebuild();
    submissionEntry()->setFocus();
}

QString RevCanFileName::buildName(std::uint16_t submission) const
{
    return FederalFileName::shortName(Globals::CurrentTaxYear, m_random, submission);
}

bool RevCanFileName::valuesValid()
{
    // The mark of an earlier attempt is cleared first; done after markError(), this would wipe out
    // the new one.
    m_randomEntry->setStyleSheet(kNormal);
    if (m_random != FederalFileName::NotDrawn)
        return true;
    markError(m_randomEntry, true);
    return false;
}

} // namespace qb
