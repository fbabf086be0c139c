/*
 * Windows of links to government pages, and the function that opens an address. A derived
 * constructor registers its links with addLink, which stores for each a pointer to a ProgramInfo
 * member rather than an address. When the window opens, opened() loads the program information and
 * resolves those pointers in the window's language; until then the addresses are empty. A click
 * then passes the stored address to OpenHyperlink, which reports in G.Language.
 */
#include "core/WebLinks.h"

#include "core/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/LinkOpener.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace qb {

namespace {

// The names match the object names set in the GovtGuides constructor. The links and headings are
// created without text, so their wording is kept here.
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

// STRING1, STRING4 and STRING8 also occur in the guides window with other roles, so each window
// needs its own table.
constexpr WindowText kGatewaysTexts[] = {
    {"", u"Internet Gateways", u"Passerelles Internet"},
    {"STRING4", u"To file via the internet, go here", u"Pour déposer via l'internet, allez ici"},
    {"CLOSE", u"Close", u"&Fermer"},
    {"STRING1", u"Federal", u"Fédéral"},
    {"STRING8", u"Québec", u"Québec"},
};

QLabel* heading(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // font() gives the label's current font; the bold copy has to be set back to take effect.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* closeButton(Window* window)
{
    auto* b = new QPushButton(window);
    b->setObjectName(QStringLiteral("CLOSE"));
    b->setDefault(true);
    QObject::connect(b, &QPushButton::clicked, window, &Window::closeWindow);
    return b;
}

QHBoxLayout* rightAligned(QWidget* w)
{
    // The stretch takes up the free width and pushes the widget to the right edge. The row has no
    // parent until the caller adds it to a grid.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(w);
    return row;
}

} // namespace

bool OpenHyperlink(QWidget* window, const QString& text)
{
    Q_UNUSED(window); // the message belongs to the program, not to one window
    return openLink(text, G.Language);
}

WebLinkWindow::WebLinkWindow(QString procedure, QString helpTopic, QWidget* parent)
    : Window(std::move(procedure), std::move(helpTopic), parent)
{
}

LinkLabel* WebLinkWindow::addLink(const char* objectName, Bilingual ProgramInfo::*page)
{
    auto* label = new LinkLabel(this);
    label->setObjectName(QString::fromLatin1(objectName));
    // The click handler keeps the index, not a reference to the element, because a later addLink
    // can make the vector move its elements.
    const std::size_t index = m_links.size();
    m_links.push_back({label, page, {}});
    connect(label, &LinkLabel::clicked, this,
            [this, index] { OpenHyperlink(this, m_links[index].address); });
    return label;
}

void WebLinkWindow::opened()
{
    // Runs at opening, so the pages reflect the program information and language of that moment,
    // and the tooltip shows the address a click will use.
    const ProgramInfo info = loadProgramInfo(programInfoPath());
    for (Link& link : m_links) {
        link.address = (info.*link.page).in(language());
        link.label->setToolTip(link.address);
    }
}

QString WebLinkWindow::address(int link) const
{
    // Numbers start at 1, so address(2) reads m_links[1]. Zero, a negative number or one past the
    // last link gives an empty string.
    if (link < 1 || link > static_cast<int>(m_links.size()))
        return QString();
    return m_links[static_cast<std::size_t>(link - 1)].address;
}

GovtGuides::GovtGuides(QWidget* parent)
    : WebLinkWindow(QStringLiteral("GovtGuides"), QStringLiteral("GovtGuides.htm"), parent)
{
    // Links in their numbering order: guides first, then the filing pages.
    LinkLabel* federalGuide = addLink("STRING1", &ProgramInfo::federalGuide);
    LinkLabel* quebecGuide = addLink("STRING3", &ProgramInfo::quebecGuide);
    LinkLabel* federalFiling = addLink("STRING6", &ProgramInfo::federalFiling);
    LinkLabel* quebecFiling = addLink("STRING8", &ProgramInfo::quebecFiling);

    // The grid only places the widgets, federal on the left and Quebec on the right; moving them
    // here does not change the numbers address() uses.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(24);
    grid->addWidget(heading(this, "STRING4"), 0, 0, 1, 2);
    grid->addWidget(federalGuide, 1, 0);
    grid->addWidget(quebecGuide, 1, 1);
    grid->addWidget(separatorLine(this, "LINE1"), 2, 0, 1, 2);
    grid->addWidget(heading(this, "STRING5"), 3, 0, 1, 2);
    grid->addWidget(federalFiling, 4, 0);
    grid->addWidget(quebecFiling, 4, 1);
    grid->addLayout(rightAligned(closeButton(this)), 5, 0, 1, 2);
}

std::span<const WindowText> GovtGuides::texts() const
{
    return kGuidesTexts;
}

InternetGateways::InternetGateways(QWidget* parent)
    : WebLinkWindow(QStringLiteral("InternetGateways"), QStringLiteral("InternetGateways.htm"),
                    parent)
{
    // The order of these calls sets the numbering: address(1) is the federal gateway and
    // address(2) the Quebec one.
    LinkLabel* federal = addLink("STRING1", &ProgramInfo::federalGateway);
    LinkLabel* quebec = addLink("STRING8", &ProgramInfo::quebecGateway);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(24);
    grid->addWidget(heading(this, "STRING4"), 0, 0, 1, 2);
    grid->addWidget(federal, 1, 0);
    grid->addWidget(quebec, 1, 1);
    grid->addLayout(rightAligned(closeButton(this)), 2, 0, 1, 2);
}

std::span<const WindowText> InternetGateways::texts() const
{
    return kGatewaysTexts;
}

} // namespace qb
