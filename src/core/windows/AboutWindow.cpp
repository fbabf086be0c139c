/*
 * Shows the program's version, the maker's contact data and a button for the legal notice. The
 * constructor only creates and arranges the widgets, giving each text-bearing one an object name.
 * When the window opens, opened() loads the program information into m_info and fills the labels,
 * finding most of them by those names. The link clicks and showLegal() read m_info later, so they
 * depend on opened() having run.
 */
#include "core/windows/AboutWindow.h"

#include "core/frame/ProcedureNames.h"

#include "core/settings/Globals.h"
#include "core/windows/OpenHyperlink.h"
#include "platform/ui/Controls.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/ShowMessage.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb {

namespace {

// The keys are the object names set in the constructor, so a renamed widget needs its key changed
// here too.
constexpr WindowText kTexts[] = {
    {"", u"About Olvex", u"À propos Olvex"}, {"STRING1", u"QB  version  2009.03", nullptr},
    {"CLOSE", u"Close", u"Annuler"},         {"BUTTON2", u"&Legal", u"Légal"},
    {"STRING8", u"Tel", u"Téléphone"},       {"STRING10", u"Fax", u"Télécopieur"},
    {"STRING15", u"Email", u"Courriel"},     {"STRING12", u"Website", u"Site Web"},
};

// The web address as people write it: without its scheme or a trailing "/".
QString shownAddress(QString address)
{
    // The match ignores case and stops at the first scheme found, so at most one prefix is
    // removed.
    for (const QString& scheme : {QStringLiteral("https://"), QStringLiteral("http://")}) {
        if (address.startsWith(scheme, Qt::CaseInsensitive)) {
            address.remove(0, scheme.size());
            break;
        }
    }
    // A loop, so that several trailing slashes all go; text made only of slashes ends up empty.
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : Window(QString::fromLatin1(Procedure::AboutWindow), QString(), parent),
      m_email(new LinkLabel(this)), m_website(new LinkLabel(this)), m_close(new QPushButton(this))
{
    m_email->setObjectName(QStringLiteral("STRING16"));
    m_website->setObjectName(QStringLiteral("STRING14"));
    m_close->setObjectName(QStringLiteral("CLOSE"));
    m_close->setDefault(true);
    auto* legal = new QPushButton(this);
    legal->setObjectName(QStringLiteral("BUTTON2"));

    auto* version = namedLabel(this, "STRING1");
    QFont big = version->font();
    big.setBold(true);
    version->setFont(big);

    // The grid widens the label column for the longer French labels.
    auto* contact = new QGridLayout;
    contact->setHorizontalSpacing(12);
    contact->addWidget(namedLabel(this, "STRING8"), 0, 0);
    contact->addWidget(namedLabel(this, "STRING9"), 0, 1);
    contact->addWidget(namedLabel(this, "STRING10"), 1, 0);
    contact->addWidget(namedLabel(this, "STRING11"), 1, 1);
    contact->addWidget(namedLabel(this, "STRING15"), 2, 0);
    contact->addWidget(m_email, 2, 1);
    contact->addWidget(namedLabel(this, "STRING12"), 3, 0);
    contact->addWidget(m_website, 3, 1);
    contact->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(legal);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addWidget(separatorLine(this, "LINE2"));
    layout->addWidget(namedLabel(this, "STRING6"));
    layout->addWidget(namedLabel(this, "STRING4"));
    layout->addWidget(namedLabel(this, "STRING5"));
    layout->addLayout(contact);
    layout->addWidget(separatorLine(this, "LINE1"));
    layout->addLayout(buttons);

    // The handlers read m_info at the time of the click, because it is filled only after
    // construction. They open the stored address with its scheme, not the shortened text that the
    // label shows.
    connect(m_website, &LinkLabel::clicked, this,
            [this] { OpenHyperlink(this, m_info.website.trimmed()); });
    connect(m_email, &LinkLabel::clicked, this,
            [this] { OpenHyperlink(this, QStringLiteral("mailto:") + m_info.email.trimmed()); });
    connect(legal, &QPushButton::clicked, this, &AboutWindow::showLegal);
    connect(m_close, &QPushButton::clicked, this, &Window::closeWindow);
}

std::span<const WindowText> AboutWindow::texts() const
{
    return kTexts;
}

void AboutWindow::opened()
{
    m_info = loadProgramInfo(programInfoPath());
    // Each name passed here must be that of a QLabel created in the constructor, since the search
    // result is used directly.
    const auto set = [this](const char* name, const QString& text) {
        findChild<QLabel*>(QString::fromLatin1(name))->setText(text);
    };
    set("STRING6", m_info.company);
    set("STRING4", m_info.address);
    set("STRING5", m_info.city);
    set("STRING9", m_info.telephone);
    set("STRING11", m_info.fax);
    // The two links are set through their own members; only the web address is shortened for
    // display.
    m_email->setText(m_info.email);
    m_website->setText(shownAddress(m_info.website));
}

void AboutWindow::showLegal()
{
    OwnMessage m;
    // A message takes the language in force when it is shown.
    m.title = pick(G.Language, u"Legal Stuff", u"Légal");
    m.text = m_info.legalNotice.in(G.Language);
    m.icon = MessageIcon::Information;
    showMessage(m);
    m_close->setFocus();
}

} // namespace qb
