/*
 * Provides the common part of windows that list web links. Derived constructors call addLink() for
 * each link; opened() then works out the addresses for the window's language, and clicks use them.
 */
#include "core/windows/WebLinkWindow.h"

#include "core/windows/OpenHyperlink.h"
#include "platform/ui/LinkLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace qb {

WebLinkWindow::WebLinkWindow(QString procedure, QString helpTopic, QWidget* parent)
    : Window(std::move(procedure), std::move(helpTopic), parent)
{
}

LinkLabel* WebLinkWindow::addLink(const char* objectName, Bilingual ProgramInfo::*page)
{
    auto* label = new LinkLabel(this);
    label->setObjectName(QString::fromLatin1(objectName));
    const std::size_t index = m_links.size();
    m_links.push_back({label, page, {}});
    // Captures the index, not a reference to the entry, because m_links may move its elements as
    // more links are added.
    connect(label, &LinkLabel::clicked, this,
            [this, index] { OpenHyperlink(this, m_links[index].address); });
    return label;
}

void WebLinkWindow::opened()
{
    const ProgramInfo info = loadProgramInfo(programInfoPath());
    for (Link& link : m_links) {
        link.address = (info.*link.page).in(language());
        link.label->setToolTip(link.address);
    }
}

QString WebLinkWindow::address(int link) const
{
    // address(1) gives the first link; 0 or a number past the last gives an empty string.
    if (link < 1 || link > static_cast<int>(m_links.size()))
        return QString();
    return m_links[static_cast<std::size_t>(link - 1)].address;
}

QLabel* WebLinkWindow::heading(const char* name)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* WebLinkWindow::closeButton()
{
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("CLOSE"));
    b->setDefault(true);
    connect(b, &QPushButton::clicked, this, &Window::closeWindow);
    return b;
}

QHBoxLayout* WebLinkWindow::rightAligned(QWidget* w)
{
    auto* row = new QHBoxLayout;
    // The stretch takes the spare width and pushes the widget to the right.
    row->addStretch();
    row->addWidget(w);
    return row;
}

} // namespace qb
