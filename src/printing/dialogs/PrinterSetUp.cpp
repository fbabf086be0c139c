/*
 * Ties the print dialogs to the one current printer that CurrentPrinter holds. The operator
 * changes it through the platform's dialog, a note tells the state of the saved printer, and a job
 * makes its chosen printer current before it produces pages. A job goes on only when that last
 * step returns true; on false the operator has already been told why.
 */
#include "printing/dialogs/PrinterSetUp.h"

#include "platform/MessageSink.h"
#include "platform/print/CurrentPrinter.h"
#include "platform/ui/Texts.h"

#include <QPrintDialog>

namespace qb {

std::optional<std::pair<QString, int>> printerSetUp(QWidget* parent)
{
    // The dialog works on the shared printer object itself, so name and bin are read back from
    // CurrentPrinter once it is accepted.
    QPrinter& printer = print::CurrentPrinter::printer();
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{print::CurrentPrinter::deviceName(),
                     print::CurrentPrinter::binOfSource(printer.paperSource())};
}

QString printerNote(bool noPrinter, const QString& missing, Language language)
{
    // Tested first: with nothing installed the saved printer can be missing as well, and the note
    // below would offer a default printer.
    if (noPrinter)
        return pick(language,
                    u"No printer is installed: the forms can be saved as PDF with \"Select a "
                    u"Different One\".",
                    u"Aucune imprimante n'est installée : les formulaires peuvent être "
                    u"enregistrés en PDF avec « Sélectionner une autre ».");
    if (!missing.isEmpty())
        return pick(language,
                    u"The printer %1 is no longer installed; the default printer is offered.",
                    u"L'imprimante %1 n'est plus installée; l'imprimante par défaut est "
                    u"proposée.")
            .arg(missing);
    return QString();
}

bool useChosenPrinter(const QString& printer, int bin, bool labels, MessageSink& sink,
                      Language language)
{
    // An empty name means that neither the saved nor the default printer was usable. It gets its
    // own message, since the one below would have no name to show.
    if (printer.isEmpty()) {
        sink.show(ownMessage(language, u"Printer",
                             u"No printer is chosen: choose a printer or a PDF file with "
                             u"\"Select a Different One\".",
                             u"Imprimante",
                             u"Aucune imprimante n'est choisie : choisissez une imprimante ou "
                             u"un fichier PDF avec « Sélectionner une autre ».",
                             MessageIcon::Exclamation));
        return false;
    }
    if (print::CurrentPrinter::select(printer, bin, labels))
        return true;
    auto message =
        ownMessage(language, u"Printer", u"The printer %1 is not installed.", u"Imprimante",
                   u"L'imprimante %1 n'est pas installée.", MessageIcon::Exclamation);
    message.text = message.text.arg(printer);
    sink.show(message);
    return false;
}

} // namespace qb
