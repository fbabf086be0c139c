#pragma once

#include "core/ProgramInfo.h"
#include "platform/ui/Window.h"

#include <vector>

namespace qb {

class LinkLabel;

// Opens a web or "mailto:" address with the desktop's handler, reporting a failure in the
// language in force. `window` is the window that asks.
bool OpenHyperlink(QWidget* window, const QString& text);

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

private:
    struct Link {
        LinkLabel* label;
        Bilingual ProgramInfo::*page;
        QString address;
    };
    std::vector<Link> m_links;
};

// Help > Government Guides, "Internet Guides": the federal and Quebec guides to the slips and
// their pages on filing over the Internet.
class GovtGuides : public WebLinkWindow {
    Q_OBJECT
public:
    explicit GovtGuides(QWidget* parent = nullptr);

protected:
    std::span<const WindowText> texts() const override;
};

// Internet > Filing Gateways: the federal and Quebec Internet filing services.
class InternetGateways : public WebLinkWindow {
    Q_OBJECT
public:
    explicit InternetGateways(QWidget* parent = nullptr);

protected:
    std::span<const WindowText> texts() const override;
};

} // namespace qb
