/*
 * Lets the operator name the Quebec file, once a transmitter number is known to exist. create()
 * reads the transmitter record first and builds the window only for a number other than 0. The
 * window keeps that number in m_np, and the base class calls buildName() with each new submission
 * number.
 */
#include "filing/quebec/RevQueFileName.h"

#include "core/data/DataDictionary.h"
#include "core/settings/Globals.h"
#include "filing/FilingProcedures.h"
#include "filing/quebec/QuebecAgency.h"
#include "filing/quebec/QuebecFileName.h"
#include "filing/transmitter/TransmitterRecord.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace qb {

namespace {

constexpr WindowText kTexts[] = {
    {"TRANSNUM", u"Transmitter number", u"Numéro de transmetteur"},
};

// The toll-free enquiry number replaces %1 in whichever language was chosen.
OwnMessage numberMandatory(Language language)
{
    OwnMessage m = ownMessage(
        language, u"Transmitter Number Mandatory",
        u"You require a transmitter number - format NP######|None has been entered with your "
        u"transmitter data.||You can obtain one from Revenue Quebec.|%1||This procedure cannot "
        u"be run until it is entered.",
        u"Numéro de transmetteur obligatoire",
        u"Vous devez avoir un numéro de transmetteur de|format NP######.  Aucun numéro n'a été "
        u"enregistré|avec vos données de transmetteur.||Vous pouvez en obtenir un de Revenu "
        u"Québec.|%1||Cette procédure ne peut être exécutée tant qu'il|n'est pas enregistré.",
        MessageIcon::Exclamation);
    m.text = m.text.arg(QString::fromUtf16(QuebecEnquiriesTollFree));
    return m;
}

} // namespace

RevQueFileName* RevQueFileName::create(MessageSink& sink, QWidget* parent)
{
    DataDictionary d(G.fileNames(), sink);
    d.setProcedure(QString::fromLatin1(Procedure::RevQueFileName));
    if (!d.transmitter.useFile())
        return nullptr;
    const auto t = readTransmitter(d.transmitter);
    // An empty result has two meanings: with an error set the read failed, and without one there
    // is no record. Only the second may go on to the message about a mandatory number.
    if (!t && d.lastError().message != 0)
        return nullptr;
    if (!t || t->QUENPNUMBER == 0) {
        sink.show(numberMandatory(G.Language));
        return nullptr;
    }
    return new RevQueFileName(t->QUENPNUMBER, parent);
}

RevQueFileName::RevQueFileName(std::int32_t np, QWidget* parent)
    : FileNameWindow(QString::fromLatin1(Procedure::RevQueFileName), u"R3", parent), m_np(np)
{
    auto* prompt = new QLabel(this);
    prompt->setObjectName(QStringLiteral("TRANSNUM"));
    // The number is padded to six digits as in the file name, so 4567 shows as "NP 004567".
    auto* number = new QLineEdit(QStringLiteral("NP %1").arg(np, 6, 10, QLatin1Char('0')), this);
    number->setObjectName(QStringLiteral("TRA_QUENPNUMBER"));
    number->setReadOnly(true);
    // Row 2 follows the return type and tax year that the base class put in rows 0 and 1.
    constants()->addWidget(prompt, 2, 0);
    constants()->addWidget(number, 2, 1);
}

std::span<const WindowText> RevQueFileName::texts() const
{
    return kTexts;
}

QString RevQueFileName::buildName(std::uint16_t submission) const
{
    return QuebecFileName::shortName(Globals::CurrentTaxYear, m_np, submission);
}

} // namespace qb
