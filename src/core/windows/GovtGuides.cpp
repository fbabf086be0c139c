/*
 * Lays out four links to government pages in two groups, each under a bold heading that spans both
 * columns. The constructor registers each link with the base class, along with the ProgramInfo
 * member that holds its page. The base class fills in the addresses when the window opens and
 * handles the clicks.
 */
#include "core/windows/GovtGuides.h"

#include "core/frame/ProcedureNames.h"

#include "platform/ui/Controls.h"
#include "platform/ui/LinkLabel.h"

#include <QGridLayout>
#include <QPushButton>

namespace qb {

namespace {

// "Federal" and "Québec" appear twice because the guide and filing links are separate widgets with
// their own object names.
constexpr WindowText kGuidesTexts[] = {
    {"", u"Internet Guides", u"Guides sur Internet"},
    {"STRING4", u"    Form completion", u"Compléter les formulaires"},
    {"STRING5", u"    Internet filing", u"Support Internet"},
    {"CLOSE", u"Close", u"Fermer"},
    {"STRING1", u"Federal", u"Fédéral"},
    {"STRING6", u"Federal", u"Fédéral"},
    {"STRING3", u"Québec", u"Québec"},
    {"STRING8", u"Québec", u"Québec"},
};

} // namespace

GovtGuides::GovtGuides(QWidget* parent)
    : WebLinkWindow(QString::fromLatin1(Procedure::GovtGuides), QStringLiteral("GovtGuides.htm"),
                    parent)
{
    // Links in their numbering order: guides first, then the filing pages.
    LinkLabel* federalGuide = addLink("STRING1", &ProgramInfo::federalGuide);
    LinkLabel* quebecGuide = addLink("STRING3", &ProgramInfo::quebecGuide);
    // These two become links 3 and 4 for address(), so reordering the calls would renumber them.
    LinkLabel* federalFiling = addLink("STRING6", &ProgramInfo::federalFiling);
    LinkLabel* quebecFiling = addLink("STRING8", &ProgramInfo::quebecFiling);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(24);
    grid->addWidget(heading("STRING4"), 0, 0, 1, 2);
    grid->addWidget(federalGuide, 1, 0);
    grid->addWidget(quebecGuide, 1, 1);
    grid->addWidget(separatorLine(this, "LINE1"), 2, 0, 1, 2);
    grid->addWidget(heading("STRING5"), 3, 0, 1, 2);
    grid->addWidget(federalFiling, 4, 0);
    grid->addWidget(quebecFiling, 4, 1);
    grid->addLayout(rightAligned(closeButton()), 5, 0, 1, 2);
}

std::span<const WindowText> GovtGuides::texts() const
{
    return kGuidesTexts;
}

} // namespace qb
