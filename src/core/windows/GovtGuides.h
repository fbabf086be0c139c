#pragma once

#include "core/windows/WebLinkWindow.h"

namespace qb {

// Help > Government Guides, "Internet Guides": the federal and Quebec guides to the slips and
// their pages on filing over the Internet.
class GovtGuides : public WebLinkWindow {
    Q_OBJECT
public:
    explicit GovtGuides(QWidget* parent = nullptr);

protected:
    std::span<const WindowText> texts() const override;
};

} // namespace qb
