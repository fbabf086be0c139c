#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

#include <optional>
#include <utility>

class QWidget;

namespace qb {

// "Select a Different One" of the print dialogs: the printer's set-up dialog on the current
// printer; the printer's name and bin when confirmed.
std::optional<std::pair<QString, int>> printerSetUp(QWidget* parent);

// The note of a print dialog on its printer: none installed, or the saved one gone.
QString printerNote(bool noPrinter, const QString& missing, Language language);

} // namespace qb
