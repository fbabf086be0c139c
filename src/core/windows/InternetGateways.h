#pragma once

#include "core/windows/WebLinkWindow.h"

namespace qb {

// Internet > Filing Gateways: the federal and Quebec Internet filing services.
class InternetGateways : public WebLinkWindow {
    Q_OBJECT
public:
    explicit InternetGateways(QWidget* parent = nullptr);

protected:
    std::span<const WindowText> texts() const override;
};

} // namespace qb
