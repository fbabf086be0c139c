#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

#include <functional>

class QUrl;

namespace qb {

// Opens a web or e-mail address with the desktop's default handler. An address without a
// scheme is a web address ("https://" is added); only http, https and mailto addresses are
// opened. A refused address, or one the desktop could not open, is reported in `language`.
bool openLink(const QString& address, Language language);

// Replaces what opens the address (tests); nullptr restores the desktop's handler.
void setLinkHandler(std::function<bool(const QUrl&)> handler);

} // namespace qb
