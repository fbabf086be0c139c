/*
 * Shows two links, federal and Québec, side by side under one heading. The constructor ties each
 * link to a ProgramInfo member; the base class resolves the addresses on opening and opens the
 * page on a click.
 */
#include "core/windows/InternetGateways.h"

#include "core/frame/ProcedureNames.h"

#include "platform/ui/Controls.h"
#include "platform/ui/LinkLabel.h"

#include <QGridLayout>
#include <QPushButton>

namespace qb {

namespace {

constexpr WindowText kGatewaysTexts[] = {
    {"", u"Internet Gateways", u"Passerelles Internet"},
    {"STRING4", u"To file via the internet, go here", u"Pour déposer via l'internet, allez ici"},
    {"CLOSE", u"Close", u"&Fermer"},
    {"STRING1", u"Federal", u"Fédéral"},
    {"STRING8", u"Québec", u"Québec"},
};

} // namespace

InternetGateways::InternetGateways(QWidget* parent)
    : WebLinkWindow(QString::fromLatin1(Procedure::InternetGateways),
                    QStringLiteral("InternetGateways.htm"), parent)
{
    // The order of these calls sets the numbers for address(): 1 is federal and 2 is Québec.
    LinkLabel* federal = addLink("STRING1", &ProgramInfo::federalGateway);
    LinkLabel* quebec = addLink("STRING8", &ProgramInfo::quebecGateway);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(24);
    grid->addWidget(heading("STRING4"), 0, 0, 1, 2);
    grid->addWidget(federal, 1, 0);
    grid->addWidget(quebec, 1, 1);
    grid->addLayout(rightAligned(closeButton()), 2, 0, 1, 2);
}

std::span<const WindowText> InternetGateways::texts() const
{
    return kGatewaysTexts;
}

} // namespace qb
