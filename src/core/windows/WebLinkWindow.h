#pragma once

#include "core/settings/ProgramInfo.h"
#include "platform/ui/Window.h"

#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace qb {

class LinkLabel;

// A window of links to government pages; each link takes the page of the language in force
// when the window opens, and a click opens it while the window stays open.
class WebLinkWindow : public Window {
    Q_OBJECT
public:
    // The address of a link, numbered from 1 in the window's order.
    QString address(int link) const;

protected:
    WebLinkWindow(QString procedure, QString helpTopic, QWidget* parent);
    LinkLabel* addLink(const char* objectName, Bilingual ProgramInfo::*page);
    void opened() override;
    // The pieces the link windows share: a bold heading, the Close button, a right-aligned row.
    QLabel* heading(const char* name);
    QPushButton* closeButton();
    static QHBoxLayout* rightAligned(QWidget* w);

private:
    struct Link {
        LinkLabel* label;
        Bilingual ProgramInfo::*page;
        QString address;
    };
    std::vector<Link> m_links;
};

} // namespace qb
