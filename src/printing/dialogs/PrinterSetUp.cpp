/*
 * Lets the operator change the shared current printer in Qt's print dialog, and words the note a
 * print dialog shows about its printer.
 */
#include "printing/dialogs/PrinterSetUp.h"

#include "platform/print/CurrentPrinter.h"
#include "platform/ui/Texts.h"

#include <QPrintDialog>

namespace qb {

std::optional<std::pair<QString, int>> printerSetUp(QWidget* parent)
{
    QPrinter& printer = print::CurrentPrinter::printer();
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog puts its result into the printer it was given, so name and source are read from
    // there, and only after it was accepted.
    return std::pair{printer.printerName(),
                     print::CurrentPrinter::binOfSource(printer.paperSource())};
}

QString printerNote(bool noPrinter, const QString& missing, Language language)
{
    // Tested first: with nothing installed there is no default to offer, even if a saved name is
    // missing too.
    if (noPrinter)
        return pick(language, u"No printer is installed: the forms can be saved as PDF.",
                    u"Aucune imprimante n'est installée : les formulaires peuvent être "
                    u"enregistrés en PDF.");
    if (!missing.isEmpty())
        return pick(language,
                    u"The printer %1 is no longer installed; the default printer is offered.",
                    u"L'imprimante %1 n'est plus installée; l'imprimante par défaut est "
                    u"proposée.")
            .arg(missing);
    return QString();
}

} // namespace qb
