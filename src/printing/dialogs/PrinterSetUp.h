#pragma once

#include "platform/MessageCatalogue.h"

#include <QString>

#include <optional>
#include <utility>

class QWidget;

namespace qb {

class MessageSink;

// "Select a Different One" of the print dialogs: the platform's print dialog on the current
// printer, which offers a PDF file too; the printer's name (or the PDF file) and bin when
// confirmed. The choice stays the current printer's, so the next job's dialog offers it.
std::optional<std::pair<QString, int>> printerSetUp(QWidget* parent);

// The note of a print dialog on its printer: none installed, or the saved one gone.
QString printerNote(bool noPrinter, const QString& missing, Language language);

// Makes the printer a job's dialog chose the current one; false, with a message, when it is
// neither an installed printer nor a PDF file.
bool useChosenPrinter(const QString& printer, int bin, bool labels, MessageSink& sink,
                      Language language);

} // namespace qb
