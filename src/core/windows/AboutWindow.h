#pragma once

#include "core/settings/ProgramInfo.h"
#include "platform/ui/Window.h"

class QPushButton;

namespace qb {

class LinkLabel;

// Help > About Olvex: the version line, the maker's data with its e-mail and web site as
// links, and the legal notice.
class AboutWindow : public Window {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // "&Legal": the legal notice, then the focus on Close.
    void showLegal();

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;

private:
    ProgramInfo m_info;
    LinkLabel* m_email;
    LinkLabel* m_website;
    QPushButton* m_close;
};

} // namespace qb
